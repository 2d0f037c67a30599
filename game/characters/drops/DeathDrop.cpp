/*
 * Pays the killer's own inventory directly when the watched hit points raise a death event.
 * OnStart wires the damage and death handlers, Died does all the paying, and both handlers use
 * this component's state, so OnDestroyed removes them.
 */
#include "game/characters/drops/DeathDrop.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/characters/drops/DeathDropSupport.h"
#include "game/characters/drops/DropGenerator.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/MoveResourceController.h"

void DeathDrop::OnStart() {
    Damagable* hp = death_drops::WatchedDamagable(*this, damagable);
    if (hp == nullptr) {
        return;
    }
    death_drops::ArmOnLivingHits(*hp, deathArmed, subscriptions);
    subscriptions.push_back(hp->OnDeathWithOwner.SubscribeScoped(
        [this](engine::SceneObject* killer) { Died(killer); }));
}

void DeathDrop::OnDestroyed() {
    subscriptions.clear();
}

void DeathDrop::Died(engine::SceneObject* killer) {
    // The life is spent before the killer is looked at, so a death that pays nothing still blocks
    // later death events until a living hit.
    if (!death_drops::TakeDeath(deathArmed)) {
        return;
    }
    InventoryDataHolder* inventory =
        killer != nullptr ? killer->Find<InventoryDataHolder>() : nullptr;
    if (inventory == nullptr) {
        return;
    }
    const DropTableData* table = dropTable.get();
    DropGenerator* generator = death_drops::GeneratorFor(*this, table);
    if (generator == nullptr) {
        return;
    }
    // Optional: without it the resources are still added and only the flying icons are missing.
    MoveResourceController* flights = Singleton::TryGetSingleton<MoveResourceController>();
    for (int i = 0; i < table->dropCount; ++i) {
        // Drawn anew for each unit, so a dropCount of 3 can give three different types; 0 or less
        // gives nothing.
        const int type = generator->GenerateDrop(*table);
        inventory->AddResource(type, 1);
        engine::Log::Info("death drop of '{}': 1 of resource {} to '{}'", Object().Name(), type,
                          killer->Name());
        if (flights != nullptr) {
            flights->MoveOneResourceAnimation(type, GetTransform(), killer->GetTransform(),
                                              glm::vec3(0.0f), FlightTargetOffset,
                                              FlightCenterOffset, true);
        }
    }
}
