/*
 * Makes a placed pick-up a one-time gain by keeping its collected state in saveData.
 * Initialization loads that state and either waits for the hero or hides the object and replays
 * the lasting consequence. On entry the base class asks CanCollect, then BeginCollection grants
 * and saves, and FinishCollection raises the events once the show has played. The id has to be set
 * before Initialization, which reads the record under it.
 */
#include "game/player/drops/DropPredefinedItemPrefab.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/audio/AudioKey.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/InventoryDataHolder.h"

void DropPredefinedItemPrefab::Initialization() {
    SetIsCanCollect(true);
    if (PlayerController* hero = Singleton::TryGetSingleton<PlayerController>()) {
        player = engine::Ref<PlayerController>(hero);
    }
    if (uniqueIdentificator.empty()) {
        engine::Log::Error("pick-up '{}': no unique id; its collection is not remembered",
                           Object().Name());
    } else {
        saveData = SaveLoadSystem::Load<SaveData>(uniqueIdentificator);
    }
    if (saveData.isCollected) {
        Object().SetActive(false);
        // The delayed call may outlive the pick-up, hence the Ref. A listener that subscribes
        // within the delay still hears the event.
        engine::Ref<DropPredefinedItemPrefab> self(this);
        engine::Tweens::After(CollectedActionDelay, [self] {
            if (DropPredefinedItemPrefab* pickup = self.Get()) {
                pickup->onCollectedAction.Raise();
            }
        }).SetTarget(*this);
    }
    MoveGlowTo(resourceModel.Get());
    // Done for a collected pick-up too: if something switches it on again, the entry reaches
    // CanCollect and is refused there with a log line.
    SubscribeArea();
}

// Both refusals come before Collect starts, so a refused pick-up is not moved, counted or saved.
bool DropPredefinedItemPrefab::CanCollect(PlayerController& hero) {
    if (saveData.isCollected) {
        engine::Log::Warning("pick-up '{}': collected in an earlier run; it gives nothing again",
                             Object().Name());
        return false;
    }
    if (hero.Inventory() == nullptr) {
        // Saving it as collected now would lose its resources for good.
        engine::Log::Warning("pick-up '{}': the hero has no inventory to take {} of resource {}; "
                             "it stays until one can",
                             Object().Name(), dropResourceCount, dropResource);
        return false;
    }
    return true;
}

void DropPredefinedItemPrefab::BeginCollection(PlayerController& hero) {
    // CanCollect checked the inventory within this same call.
    hero.Inventory()->AddResource(dropResource, dropResourceCount);
    // Set even without an id, so the state holds in memory for this run; only the saving needs the
    // id.
    saveData.isCollected = true;
    if (!uniqueIdentificator.empty()) {
        SaveLoadSystem::Save(uniqueIdentificator, saveData);
    }
}

void DropPredefinedItemPrefab::FinishCollection() {
    // The repeatable event goes first, then the one-time event; a later load raises only the
    // former.
    onCollectedAction.Raise();
    onCollectedActionOnlyOne.Raise();
    AudioService::PlaySound(AudioKey::Interactions_Get_Key, &GetTransform());
}
