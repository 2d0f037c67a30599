/*
 * Supplies the trader marker's start step, the remote overwrite of the offline-income settings,
 * and the registration that makes the state chain's types known to content.
 */
#include "game/foundation/StateChainMarkers.h"

#include "engine/content/RefJson.h"
#include "engine/content/RegisterContent.h"
#include "game/foundation/AIEnemyStateController.h"
#include "game/foundation/RemoteSettings.h"
#include "game/foundation/StateTester.h"
#include "sdk/ZellKit.h"
#include "sdk/ZellKitGameConfig.h"

void TraderInteractableObjectMarker::OnStart() {
    SetInteractabe(true);
    InteractableObjectMarkerBase::OnStart();
}

void OfflineIncomeData::OnSingletonCreate() {
    // Passing the asset itself means the remote values land in the registered instance, so
    // anything that reads it before this step sees the authored ones.
    RemoteSettings::Overwrite("OfflineIncomeData", ZellKit::gameConfig().OfflineIncomeData, *this);
}

void RegisterStateChainTypes() {
    engine::RegisterContentComponent<LootBaseInteractableObjectMarker>(
        "LootBaseInteractableObjectMarker");
    engine::RegisterContentComponent<TraderInteractableObjectMarker>(
        "TraderInteractableObjectMarker");
    engine::RegisterContentComponent<DropClothInteractableMarker>("DropClothInteractableMarker");
    // The one asset in the list, so it takes the asset call rather than the component one.
    engine::RegisterContentAsset<OfflineIncomeData>("OfflineIncomeData");
    engine::RegisterContentComponent<AIEnemyStateController>("AIEnemyStateController");
    engine::RegisterContentComponent<StateTester>("StateTester");
}
