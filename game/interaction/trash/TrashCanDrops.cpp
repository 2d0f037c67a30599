// The trash can's drops: the damage of a hit turned into drawn resources at a fixed pace, paid at
// once into the hitter's own inventory, shown by flying icons (a few per type) and by one floating
// counter per resource type, stacked above the can.

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/pool/ObjectPool.h"
#include "engine/routine/Waits.h"
#include "game/characters/drops/DropGenerator.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/interaction/trash/TrashCan.h"
#include "game/player/drops/ResourceDropCounter.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/MoveResourceController.h"

#include <algorithm>

void TrashCan::DropHandling() {
    // Without drops the damage stays in receivedDamage until the can is full again.
    if (!isDropTrash || !canDropTable || !hasDropRows) {
        return;
    }
    engine::SceneObject* hitter = lastDamagedObject.Get();
    InventoryDataHolder* inventory =
        hitter != nullptr ? hitter->Find<InventoryDataHolder>() : nullptr;
    // The hero: the first hitter that carries a PlayerController, remembered; only hits whose
    // owner is that object count as the player's.
    if (!playerController && hitter != nullptr) {
        playerController = hitter->Find<PlayerController>();
    }
    if (inventory != nullptr && dropGenerator.Get() == nullptr &&
        RunOnce::First("trash can: no drop generator")) {
        engine::Log::Warning("trash can '{}': no DropGenerator service; hits drop nothing", Name());
    }
    std::map<int, int> batch;
    // A hit deals at most the hit points left, so it covers at most a full can and the early
    // drop before it. More turns mean receivedDamage built up some other way: the rest stays for
    // later hits, and the loop ends whatever the float steps of receivedDamage do.
    const int mostDropsPerHit = dropsPerFullCan + 1;
    const float waiting = receivedDamage;
    int turns = 0;
    // dropEveryHP / 10 of tolerance: a drop that is 90 % there is granted now and its shortfall
    // taken from the next hit, so a full can gives exactly dropCount drops.
    while (dropEveryHP > 0.0f && receivedDamage + dropEveryHP * dropTolerance >= dropEveryHP) {
        if (turns++ == mostDropsPerHit) {
            if (!reportedDropsPerHit) {
                reportedDropsPerHit = true;
                engine::Log::Warning(
                    "trash can '{}': {} damage waiting is more than a hit can "
                    "cover; this hit takes {} drops' worth, the rest stays for later hits",
                    Name(), waiting, mostDropsPerHit);
            }
            break;
        }
        if (inventory != nullptr) {
            if (DropGenerator* generator = dropGenerator.Get()) {
                const int type = generator->GenerateDrop(*canDropTable);
                ++batch[type];
                OnOneItemCollect.Raise();
                ShowOneMore(type);
            }
        }
        // Also without an inventory: a hitter that cannot carry loot uses the damage up.
        receivedDamage -= dropEveryHP;
    }
    if (inventory != nullptr && !batch.empty()) {
        GiveBatch(batch, *inventory);
    }
}

void TrashCan::GiveBatch(const std::map<int, int>& batch, InventoryDataHolder& inventory) {
    engine::Ref<InventoryDataHolder> holder(&inventory);
    for (const auto& [type, amount] : batch) {
        if (InventoryDataHolder* to = holder.Get()) {
            to->AddResource(type, amount);
            engine::Log::Info("trash can '{}': gives {} of resource {} to '{}' (now {})", Name(),
                              amount, type, to->Object().Name(), to->GetResource(type));
            if (MoveResourceController* flights = moveResourceController.Get()) {
                flights->MoveManyResourceAnimation(
                    type, std::min(amount, maxAnimatedDrop), dropFlightTime, GetTransform(),
                    to->GetTransform(), glm::vec3(0.0f), glm::vec3(0.0f, dropTargetHeight, 0.0f),
                    glm::vec3(0.0f, dropCurveHeight, 0.0f), false);
            }
        }
        PlayerController* hero = playerController.Get();
        if (hero != nullptr && &hero->Object() == lastDamagedObject.Get()) {
            OnCollectedByPlayer.Raise(type, amount, hero);
        }
    }
}

ResourceDropCounter* TrashCan::DropCounter(int resourceType) const {
    auto found = dropCounters.find(resourceType);
    if (found == dropCounters.end()) {
        return nullptr;
    }
    ResourceDropCounter* counter = found->second.Get();
    return counter != nullptr && counter->Object().IsActiveInScene() ? counter : nullptr;
}

void TrashCan::ShowOneMore(int resourceType) {
    if (ResourceDropCounter* counter = DropCounter(resourceType)) {
        counter->AddValue(1);
        RestartHideTimer(resourceType);
        return;
    }
    // A counter destroyed (or taken back) behind the can's back left its place in the stack.
    if (dropCounters.erase(resourceType) > 0) {
        curYCounterOffset = std::max(0.0f, curYCounterOffset - YCounterOffet);
    }
    SpawnCounter(resourceType);
}

void TrashCan::SpawnCounter(int resourceType) {
    ResourceDropCounter* prefab = dropCounterPrefab.Get();
    if (prefab == nullptr) {
        if (RunOnce::First("trash can: no counter " + Name())) {
            engine::Log::Warning("trash can '{}' has no drop counter template; drops show no "
                                 "counter",
                                 Name());
        }
        return;
    }
    const glm::vec3 at =
        GetTransform().WorldPosition() + glm::vec3(0.0f, counterHeight + curYCounterOffset, 0.0f);
    ResourceDropCounter& counter =
        engine::ObjectPool::Shared().Spawn(*prefab, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    dropCounters[resourceType] = &counter;
    curYCounterOffset += YCounterOffet;
    counter.Object().SetActive(true);
    counter.Setup(resourceType, counterFormat, at, 1);
    RestartHideTimer(resourceType);
}

void TrashCan::RestartHideTimer(int resourceType) {
    ResourceDropCounter* counter = DropCounter(resourceType);
    if (counter == nullptr) {
        return;
    }
    auto running = hideTimers.find(resourceType);
    if (running != hideTimers.end()) {
        counter->StopRoutine(running->second);
    }
    // On the counter, so that it hides even when the can is switched off or gone.
    hideTimers[resourceType] = counter->StartRoutine(HideCounterAfterDelay(
        engine::Ref<TrashCan>(this), resourceType, engine::Ref<ResourceDropCounter>(counter)));
}

engine::Routine TrashCan::HideCounterAfterDelay(engine::Ref<TrashCan> self, int resourceType,
                                                engine::Ref<ResourceDropCounter> counter) {
    co_await engine::WaitSeconds{hideCounterDelay};
    if (ResourceDropCounter* shown = counter.Get()) {
        shown->Hide();
    }
    TrashCan* can = self.Get();
    if (can == nullptr) {
        co_return;
    }
    auto entry = can->dropCounters.find(resourceType);
    if (entry != can->dropCounters.end() && entry->second.Get() == counter.Get()) {
        can->dropCounters.erase(entry);
        can->hideTimers.erase(resourceType);
        can->curYCounterOffset = std::max(0.0f, can->curYCounterOffset - can->YCounterOffet);
    }
}
