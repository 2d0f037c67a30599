/*
 * Adds up a fraction of each loot from a neighbouring trash can and pays it out once it makes a
 * whole unit. OnStart finds the can and subscribes; from then on each collect event with a player
 * runs AddExtraDropValue, which goes on to GenerateExtraDrop only when extraDropSum holds a whole
 * unit. That call credits the inventory, shows or raises the counter and restarts its hide timer,
 * in that order, because the timer is set on the counter just shown.
 */
#include "game/interaction/trash/ExtraDrop.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/pool/ObjectPool.h"
#include "engine/routine/Waits.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/startup/Singleton.h"
#include "game/interaction/trash/TrashCan.h"
#include "game/player/drops/ResourceDropCounter.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/MoveResourceController.h"
#include "game/progression/perks/Modifiers.h"
#include "game/progression/perks/ModifiersUpgradesData.h"

#include <algorithm>
#include <cmath>

COMPONENT_TYPE_DEFINITION(ExtraDrop);

void ExtraDrop::OnStart() {
    moveResourceController = Singleton::TryGetSingleton<MoveResourceController>();
    TrashCan* can = trashCan.Get();
    if (can == nullptr) {
        can = Object().Find<TrashCan>();
        trashCan = can;
    }
    if (can == nullptr) {
        engine::Log::Error("extra drop '{}': no trash can beside it; it grants nothing",
                           Object().Name());
        return;
    }
    // The handler captures this, so the subscription must not outlive the component; OnDestroyed
    // resets it.
    collectSubscription = can->OnCollectedByPlayer.SubscribeScoped(
        [this](int resource, int amount, PlayerController* player) {
            if (player != nullptr) {
                AddExtraDropValue(resource, amount, *player);
            }
        });
}

void ExtraDrop::OnDestroyed() {
    collectSubscription.Reset();
}

void ExtraDrop::AddExtraDropValue(int resource, int dropValue, PlayerController& player) {
    const Modifiers* perks = player.GetModifiers();
    if (perks == nullptr) {
        if (RunOnce::First("extra drop: no perks")) {
            engine::Log::Warning("extra drop '{}': the hero has no perks; no extra drop",
                                 Object().Name());
        }
        return;
    }
    // The remote switch of the perk offers, read as the level-up reads it.
    const ModifiersUpgradesData* offers = perks->upgrades.get();
    if (offers == nullptr) {
        offers = Singleton::TryGetSingleton<ModifiersUpgradesData>();
    }
    // Both early returns come before the sum is touched: loot taken without perks or with the
    // offers off adds nothing, and a fraction saved earlier stays for later.
    if (offers == nullptr || !offers->upgradesEnabled) {
        return;
    }
    // With a perk value of 0.25 and loot of 3, the first call leaves 0.75 and grants nothing; the
    // second reaches 1.5, grants 1 and keeps 0.5.
    extraDropSum += perks->data.extraDrop.value * static_cast<float>(dropValue);
    const float whole = std::floor(extraDropSum);
    if (whole > 0.0f) {
        const int amount = static_cast<int>(whole);
        extraDropSum -= whole;
        GenerateExtraDrop(resource, amount, player);
    }
}

void ExtraDrop::GenerateExtraDrop(int resource, int amount, PlayerController& player) {
    if (InventoryDataHolder* inventory = player.Inventory()) {
        TransferExtraResourcesToInventory(*inventory, resource, amount);
    }
    ShowResourceCounter(resource, amount);
    HideDropCounterAfterDelay();
}

void ExtraDrop::TransferExtraResourcesToInventory(InventoryDataHolder& inventory, int resource,
                                                  int amount) {
    // Credited before any icon flies, so the amount does not depend on the mover or on the
    // animation finishing.
    inventory.AddResource(resource, amount);
    engine::Log::Info("extra drop '{}': {} more of resource {} to '{}' (now {})", Object().Name(),
                      amount, resource, inventory.Object().Name(), inventory.GetResource(resource));
    if (MoveResourceController* flights = moveResourceController.Get()) {
        flights->MoveManyResourceAnimation(resource, std::min(amount, maxAnimatedDrop), 3.0f,
                                           GetTransform(), inventory.GetTransform(),
                                           glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f),
                                           glm::vec3(0.0f, 3.0f, 0.0f), true);
    }
}

// Nothing here clears dropCounter after hiding, so a live reference alone does not mean a visible
// counter; its object must be active in the scene too.
bool ExtraDrop::IsExtraDropCounterSpawned() const {
    const ResourceDropCounter* counter = dropCounter.Get();
    return counter != nullptr && counter->Object().IsActiveInScene();
}

void ExtraDrop::ShowResourceCounter(int resource, int amount) {
    if (IsExtraDropCounterSpawned()) {
        dropCounter.Get()->AddValue(amount);
        return;
    }
    SpawnDropCounter(resource, amount);
}

void ExtraDrop::SpawnDropCounter(int resource, int value) {
    ResourceDropCounter* prefab = dropCounterPrefab.Get();
    if (prefab == nullptr) {
        // The object's name is part of the key, so each differently named object warns once,
        // unlike the perk warning, whose key is shared.
        if (RunOnce::First("extra drop: no counter " + Object().Name())) {
            engine::Log::Warning("extra drop '{}' has no counter template; it shows no counter",
                                 Object().Name());
        }
        return;
    }
    const glm::vec3 at = GetTransform().WorldPosition() + glm::vec3(0.0f, CounterHeight, 0.0f);
    ResourceDropCounter& counter =
        engine::ObjectPool::Shared().Spawn(*prefab, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    counter.Object().SetActive(true);
    counter.Setup(resource, CounterFormat, at, value);
    dropCounter = &counter;
}

void ExtraDrop::HideDropCounterAfterDelay() {
    // The routine is stopped on the counter it was started on, which may differ from dropCounter
    // when a new one has just been spawned.
    if (ResourceDropCounter* pending = hidingCounter.Get()) {
        pending->StopRoutine(hideCounterTween);
    }
    hideCounterTween = {};
    ResourceDropCounter* counter = dropCounter.Get();
    if (counter == nullptr) {
        return;
    }
    // On the counter, so that it hides even when this object is switched off or gone.
    hidingCounter = counter;
    hideCounterTween = counter->StartRoutine(HideAfter(engine::Ref<ResourceDropCounter>(counter)));
}

engine::Routine ExtraDrop::HideAfter(engine::Ref<ResourceDropCounter> counter) {
    // After the wait only the counter reference is used, and it is checked because the counter may
    // be gone by then.
    co_await engine::WaitSeconds{hideCounterDelay};
    if (ResourceDropCounter* shown = counter.Get()) {
        shown->Hide();
    }
}
