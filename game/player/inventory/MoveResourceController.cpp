// The service's start and its three paced transfers. The flights are in MoveResourceFlights.cpp.

#include "game/player/inventory/MoveResourceController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/save/GlobalSaveData.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/player/inventory/InventoryDataHolder.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

// The stored quality level's own default, used when no settings service is registered.
constexpr int fallbackQualityLevel = 1;

} // namespace

// What one transfer owns. Its pace routine holds it too and may outlive the transfer, so it is
// shared rather than kept in either routine's frame.
struct MoveResourceController::Transfer {
    // Still due, type to count, in the caller's order.
    ResourceTable due;
    float curMoveResourcePause = 0.0f;
    int curMoveResourcePerTick = 1;
    bool hasOwner = false;
    engine::Ref<engine::Component> owner;

    // Bound to an owner that is destroyed, or whose object is on its way out (a scene unloading
    // destroys its objects one by one: the owner's object may already be marked).
    bool OwnerGone() const {
        if (!hasOwner) {
            return false;
        }
        const engine::Component* live = owner.Get();
        return live == nullptr || live->Object().IsBeingDestroyed();
    }

    // Lowers the head type's amount; a type paid in full leaves the table.
    void Paid(int type, int amount) {
        int* left = due.Find(type);
        if (left == nullptr) {
            return;
        }
        *left -= amount;
        if (*left <= 0) {
            due.Erase(type);
        }
    }
};

void MoveResourceController::OnStart() {
    animatedObjectSettings = {{0, 15}, {1, 25}, {2, 50}, {3, 70}};
    GlobalSaveData* settings = Singleton::TryGetSingleton<GlobalSaveData>();
    if (settings == nullptr || settings->data == nullptr) {
        engine::Log::Warning("MoveResourceController: no settings service registered; flights are "
                             "capped as at quality level {}",
                             fallbackQualityLevel);
        SetMaxAnimatedObjectCount(fallbackQualityLevel);
        return;
    }
    // Owned by this service: should it ever go, the stored value stops calling it.
    settings->data->qualitySettings.OnValueChanged.Subscribe(
        *this, [this](int level) { SetMaxAnimatedObjectCount(level); });
    SetMaxAnimatedObjectCount(settings->data->qualitySettings.Value());
}

void MoveResourceController::SetMaxAnimatedObjectCount(int qualityLevel) {
    const AnimatedResourceSetting* nearest = nullptr;
    for (const AnimatedResourceSetting& row : animatedObjectSettings) {
        const int distance = std::abs(row.qualityLevel - qualityLevel);
        if (nearest == nullptr || distance < std::abs(nearest->qualityLevel - qualityLevel)) {
            nearest = &row;
        }
    }
    if (nearest == nullptr) {
        return;
    }
    if (nearest->qualityLevel != qualityLevel &&
        RunOnce::First("flight cap: level " + std::to_string(qualityLevel))) {
        engine::Log::Warning("MoveResourceController: quality level {} has no flight cap; using "
                             "level {}'s cap of {}",
                             qualityLevel, nearest->qualityLevel, nearest->animatedResourcesCount);
    }
    maxAnimatedObjects = nearest->animatedResourcesCount;
}

std::shared_ptr<MoveResourceController::Transfer>
MoveResourceController::BeginTransfer(const ResourceTable& amounts, engine::Component* owner) {
    auto transfer = std::make_shared<Transfer>();
    for (const auto& [type, count] : amounts) {
        if (count > 0) {
            transfer->due.Set(type, count);
        } else if (RunOnce::First("transfer: amount of " + std::to_string(type))) {
            // A negative amount would turn a removal into a gift; nothing is moved for it.
            engine::Log::Warning("resource transfer: amount {} of resource {} is not positive; "
                                 "that type is skipped",
                                 count, type);
        }
    }
    transfer->curMoveResourcePause = moveOneResourcePause;
    transfer->curMoveResourcePerTick = 1;
    transfer->hasOwner = owner != nullptr;
    transfer->owner = engine::Ref<engine::Component>(owner);
    return transfer;
}

engine::Routine MoveResourceController::Pace(std::shared_ptr<Transfer> transfer,
                                             bool growsPerTick) {
    // Not awaited: the amount per step grows on its own clock beside the shrinking pause.
    engine::Tweens::Value<float>(
        [transfer] { return transfer->curMoveResourcePause; },
        [transfer](const float& pause) { transfer->curMoveResourcePause = pause; },
        moveOneResourceMinPause, moveOneResourcePauseReductionTime)
        .SetTarget(*this);
    if (!growsPerTick) {
        co_await engine::NextFrame{};
        co_return;
    }
    while (transfer->curMoveResourcePerTick < moveResourceMaxPerTick) {
        co_await engine::WaitSeconds{moveResourcePerTickReductionTime};
        ++transfer->curMoveResourcePerTick;
    }
}

engine::RoutineHandle MoveResourceController::MoveSomeResourceFromInventory(
    const ResourceTable& cost, InventoryDataHolder& fromInventory, StepCallback OnResourceAdd,
    engine::Component* owner) {
    std::shared_ptr<Transfer> transfer = BeginTransfer(cost, owner);
    StartRoutine(Pace(transfer, true));
    return StartRoutine(FromInventory(transfer, engine::Ref<InventoryDataHolder>(fromInventory),
                                      std::move(OnResourceAdd)));
}

engine::Routine MoveResourceController::FromInventory(std::shared_ptr<Transfer> transfer,
                                                      engine::Ref<InventoryDataHolder> from,
                                                      StepCallback onStep) {
    while (!transfer->due.Empty()) {
        InventoryDataHolder* holder = from.Get();
        if (holder == nullptr || transfer->OwnerGone()) {
            co_return;
        }
        const auto [type, due] = *transfer->due.begin();
        const int* held = holder->GetAllResource().Find(type);
        // Out of the head type: the whole transfer ends, the types behind it unpaid.
        if (held == nullptr || *held <= 0) {
            co_return;
        }
        const int amount = std::min({due, transfer->curMoveResourcePerTick, *held});
        holder->RemoveResource(type, amount);
        if (onStep) {
            onStep(type, amount);
        }
        transfer->Paid(type, amount);
        co_await engine::WaitSeconds{transfer->curMoveResourcePause};
    }
}

engine::RoutineHandle MoveResourceController::MoveSomeResourceToInventory(
    const ResourceTable& resources, InventoryDataHolder& toInventory, StepCallback OnResourceAdd,
    engine::Component* owner) {
    std::shared_ptr<Transfer> transfer = BeginTransfer(resources, owner);
    StartRoutine(Pace(transfer, true));
    return StartRoutine(ToInventory(transfer, engine::Ref<InventoryDataHolder>(toInventory),
                                    std::move(OnResourceAdd)));
}

engine::Routine MoveResourceController::ToInventory(std::shared_ptr<Transfer> transfer,
                                                    engine::Ref<InventoryDataHolder> to,
                                                    StepCallback onStep) {
    while (!transfer->due.Empty()) {
        InventoryDataHolder* holder = to.Get();
        if (holder == nullptr || transfer->OwnerGone()) {
            co_return;
        }
        const auto [type, due] = *transfer->due.begin();
        const int amount = std::min(due, transfer->curMoveResourcePerTick);
        holder->AddResource(type, amount);
        transfer->Paid(type, amount);
        if (onStep) {
            onStep(type, amount);
        }
        co_await engine::WaitSeconds{transfer->curMoveResourcePause};
    }
}

engine::RoutineHandle MoveResourceController::MoveResourceInfinity(int resource,
                                                                   int moveResourceCount,
                                                                   StepCallback OnResourceMove,
                                                                   engine::Component* owner) {
    std::shared_ptr<Transfer> transfer = BeginTransfer({}, owner);
    StartRoutine(Pace(transfer, false));
    return StartRoutine(Infinity(transfer, resource, moveResourceCount, std::move(OnResourceMove)));
}

engine::Routine MoveResourceController::Infinity(std::shared_ptr<Transfer> transfer, int resource,
                                                 int count, StepCallback onStep) {
    for (;;) {
        co_await engine::WaitSeconds{transfer->curMoveResourcePause};
        if (transfer->OwnerGone()) {
            co_return;
        }
        if (onStep) {
            onStep(resource, count);
        }
    }
}
