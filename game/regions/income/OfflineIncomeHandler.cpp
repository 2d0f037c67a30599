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
    const PlayerController* hero = playerController.Get();
    MoveResourceController* mover = moveResourceController.Get();
    if (hero == nullptr || hero->Inventory() == nullptr || mover == nullptr) {
        engine::Log::Error("offline income of {} not credited: {}", Describe(resourcePacks),
                           mover == nullptr ? "no resource transfer service is registered"
                                            : "no hero with an inventory is registered");
        return false;
    }
    ResourcePacks icons;
    for (const auto& [type, amount] : resourcePacks) {
        icons.Set(type, AnimatedIconCount(amount));
    }
    mover->StartRoutine(
        MoveResourceRoutine(resourcePacks, icons, playerController, moveResourceController));
    return true;
}

int OfflineIncomeHandler::AnimatedIconCount(int resourceCount) const {
    return std::clamp(resourceCount / 10, minAnimatedResources,
                      std::max(minAnimatedResources, maxAnimatedResources));
}

engine::Routine
OfflineIncomeHandler::MoveResourceRoutine(ResourcePacks resources, ResourcePacks icons,
                                          engine::Ref<PlayerController> hero,
                                          engine::Ref<MoveResourceController> mover) {
    // The references are looked at again after every wait: the hero may be gone by then.
    for (const auto& [type, amount] : resources) {
        PlayerController* player = hero.Get();
        MoveResourceController* service = mover.Get();
        InventoryDataHolder* inventory = player != nullptr ? player->Inventory() : nullptr;
        if (service == nullptr || inventory == nullptr) {
            co_return;
        }
        MoveResourceController::ResourceTable one;
        one.Set(type, amount);
        service->MoveSomeResourceToInventory(one, *inventory);
    }
    for (const auto& [type, count] : icons) {
        MoveResourceController* service = mover.Get();
        if (service == nullptr) {
            co_return;
        }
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
        offset.y = 0.0f;
        offset *= 2.0f;
        engine::Transform& at = player->GetTransform();
        service->MoveOneResourceAnimation(resourceType, at, at, offset, glm::vec3(0.0f, 1.0f, 0.0f),
                                          glm::vec3(0.0f, 3.0f, 0.0f), true);
        co_await engine::WaitSeconds{0.1};
    }
}
