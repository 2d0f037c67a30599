#include "game/characters/drops/DeathDrop.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/characters/drops/DropGenerator.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/MoveResourceController.h"

void DeathDrop::OnStart() {
    if (damagable.Get() == nullptr) {
        if (Damagable* own = Object().Find<Damagable>()) {
            damagable = engine::Ref<Damagable>(own);
        }
    }
    Damagable* hp = damagable.Get();
    if (hp == nullptr) {
        engine::Log::Error("death drop '{}': no hit points to watch", Object().Name());
        return;
    }
    subscriptions.push_back(hp->OnDeathWithOwner.SubscribeScoped(
        [this](engine::SceneObject* killer) { Died(killer); }));
}

void DeathDrop::OnDestroyed() {
    subscriptions.clear();
}

void DeathDrop::Died(engine::SceneObject* killer) {
    InventoryDataHolder* inventory =
        killer != nullptr ? killer->Find<InventoryDataHolder>() : nullptr;
    if (inventory == nullptr) {
        return;
    }
    const DropTableData* table = dropTable.get();
    DropGenerator* generator = Singleton::TryGetSingleton<DropGenerator>();
    if (table == nullptr || generator == nullptr) {
        engine::Log::Error("death drop '{}': {}", Object().Name(),
                           table == nullptr ? "no drop table" : "no drop generator registered");
        return;
    }
    MoveResourceController* flights = Singleton::TryGetSingleton<MoveResourceController>();
    for (int i = 0; i < table->dropCount; ++i) {
        const int type = generator->GenerateDrop(*table);
        inventory->AddResource(type, 1);
        if (flights != nullptr) {
            flights->MoveOneResourceAnimation(type, GetTransform(), killer->GetTransform(),
                                              glm::vec3(0.0f), FlightTargetOffset,
                                              FlightCenterOffset, true);
        }
    }
}
