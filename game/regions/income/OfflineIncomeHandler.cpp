/*
 * Adds a pack of resources to the hero's inventory in one pass, then plays a short icon show for
 * it. HandleResources looks up the hero and the transfer service, credits the positive amounts,
 * turns the amounts into icon counts and hands those to IconsRoutine, which starts one
 * ResourceAnimationRoutine per type. Both routines work on values and references passed to them,
 * and neither touches the inventory.
 */
#include "game/regions/income/OfflineIncomeHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/routine/Waits.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/MoveResourceController.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

// Amount first, then type: {1: 50, 3: 7} gives "50 x 1, 7 x 3". An empty pack gives an empty text.
std::string Describe(const OfflineIncomeHandler::ResourcePacks& packs) {
    std::string text;
    for (const auto& [type, amount] : packs) {
        text += (text.empty() ? "" : ", ") + std::to_string(amount) + " x " + std::to_string(type);
    }
    return text;
}

} // namespace

bool OfflineIncomeHandler::HandleResources(const ResourcePacks& resourcePacks) {
    playerController = Singleton::TryGetSingleton<PlayerController>();
    moveResourceController = Singleton::TryGetSingleton<MoveResourceController>();
    PlayerController* hero = playerController.Get();
    InventoryDataHolder* inventory = hero != nullptr ? hero->Inventory() : nullptr;
    if (inventory == nullptr) {
        engine::Log::Error("offline income of {} not credited: no hero with an inventory is "
                           "registered",
                           Describe(resourcePacks));
        return false;
    }
    // All of it now: the stored truth is whole from this frame on, the icons only show it.
    for (const auto& [type, amount] : resourcePacks) {
        // Zero and negative amounts are skipped, so a grant can never lower what the hero holds.
        if (amount > 0) {
            inventory->AddResource(type, amount);
        }
    }
    MoveResourceController* mover = moveResourceController.Get();
    if (mover == nullptr) {
        return true;
    }
    ResourcePacks icons;
    for (const auto& [type, amount] : resourcePacks) {
        icons.Set(type, AnimatedIconCount(amount));
    }
    // The counts are moved into the routine, which therefore does not depend on the caller's
    // resourcePacks.
    mover->StartRoutine(IconsRoutine(std::move(icons), playerController, moveResourceController));
    return true;
}

int OfflineIncomeHandler::AnimatedIconCount(int resourceCount) const {
    // Integer division: with the default limits 9 gives 0 and is raised to 1, 25 gives 2, and 400
    // gives 40 and is cut to 4. The inner max keeps the upper bound from falling below the lower
    // one, which std::clamp requires; if the limits are set the wrong way round, the minimum wins.
    return std::clamp(resourceCount / 10, minAnimatedResources,
                      std::max(minAnimatedResources, maxAnimatedResources));
}

engine::Routine OfflineIncomeHandler::IconsRoutine(ResourcePacks icons,
                                                   engine::Ref<PlayerController> hero,
                                                   engine::Ref<MoveResourceController> mover) {
    // The references are looked at again after every wait: the hero may be gone by then.
    for (const auto& [type, count] : icons) {
        MoveResourceController* service = mover.Get();
        if (service == nullptr) {
            co_return;
        }
        // Started, not awaited, so types overlap: four icons take about 0.4 s, while the next type
        // begins after 0.3 s.
        service->StartRoutine(ResourceAnimationRoutine(type, count, hero, mover));
        co_await engine::WaitSeconds{0.3};
    }
}

engine::Routine
OfflineIncomeHandler::ResourceAnimationRoutine(int resourceType, int iconCount,
                                               engine::Ref<PlayerController> hero,
                                               engine::Ref<MoveResourceController> mover) {
    for (int i = 0; i < iconCount; ++i) {
        PlayerController* player = hero.Get();
        MoveResourceController* service = mover.Get();
        if (player == nullptr || service == nullptr) {
            co_return;
        }
        // A point on the ground within 2 m of the hero.
        glm::vec3 offset = engine::GameRandom().InsideUnitSphere();
        // Flattened before doubling, so the horizontal offset stays within 2.
        offset.y = 0.0f;
        offset *= 2.0f;
        engine::Transform& at = player->GetTransform();
        service->MoveOneResourceAnimation(resourceType, at, at, offset, glm::vec3(0.0f, 1.0f, 0.0f),
                                          glm::vec3(0.0f, 3.0f, 0.0f), true);
        co_await engine::WaitSeconds{0.1};
    }
}
