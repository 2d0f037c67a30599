/*
 * Runs the hero's payment of resources to a giver, with one transfer per resource type, and
 * answers whether a point is on screen. Start launches the transfers still needed and records
 * their handles in running, which Stop uses to cancel them. ShowStep presents a single step of
 * such a payment, and InMainCameraView is independent of the rest.
 */
#include "game/characters/quests/givers/QuestPayment.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScreenSpace.h"
#include "game/interaction/blockers/BlockerInfoUI.h"
#include "game/player/inventory/InventoryDataHolder.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace quest_payment {

void Start(MoveResourceController& transfers, InventoryDataHolder& hero,
           const engine::OrderedMap<int, int>& targets, const std::function<int(int)>& brought,
           const MoveResourceController::StepCallback& onStep, engine::Component& giver,
           const std::function<bool()>& finished, Running& running) {
    // Copied: a transfer's first step runs inside the call and changes the hero's table.
    const std::vector<std::pair<int, int>> held(hero.GetAllResource().begin(),
                                                hero.GetAllResource().end());
    for (const auto& [type, count] : held) {
        const int* target = targets.Find(type);
        if (target == nullptr || brought(type) >= *target) {
            continue;
        }
        // Takes the smaller of what the hero holds and what is still owed. With a target of 8 and
        // 3 brought, 5 are owed: a hero holding 10 pays 5, one holding 4 pays 4.
        const int due = std::min(count, *target - brought(type));
        if (due <= 0) {
            continue;
        }
        engine::Log::Info("quest giver '{}': the hero starts paying {} of resource {}",
                          giver.Object().Name(), due, type);
        // Each type gets its own table and therefore its own handle, so running can be keyed by
        // type.
        MoveResourceController::ResourceTable table;
        table.Set(type, due);
        engine::RoutineHandle handle =
            transfers.MoveSomeResourceFromInventory(table, hero, onStep, &giver);
        // The first step may already have met the last target inside the call above. This handle
        // is not in running yet, so Stop could not reach it; it is stopped here, and no further
        // types are started.
        if (finished()) {
            transfers.StopRoutine(handle);
            return;
        }
        running.Set(type, handle);
    }
}

void Stop(MoveResourceController* transfers, Running& running) {
    if (transfers != nullptr) {
        for (const auto& [type, handle] : running) {
            transfers->StopRoutine(handle);
        }
    }
    // Cleared even without a transfer controller, so no old handles remain for the next Start.
    running.Clear();
}

// Without a source inventory only the flying icon is dropped; the log and the needs display are
// still updated. The display receives the total brought so far, not this step's amount.
void ShowStep(MoveResourceController& transfers, InventoryDataHolder* from,
              engine::Component& giver, BlockerInfoUI* needs, std::string_view kind, int type,
              int amount, int total) {
    if (from != nullptr) {
        transfers.MoveOneResourceAnimation(type, from->GetTransform(), giver.GetTransform(),
                                           glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f),
                                           glm::vec3(0.0f, 2.0f, 0.0f), true);
    }
    engine::Log::Info("{} '{}': takes {} of resource {} ({} brought)", kind, giver.Object().Name(),
                      amount, type, total);
    if (needs != nullptr) {
        needs->UpdateResourcesUI(type, total);
    }
}

bool InMainCameraView(const engine::Transform& point) {
    const std::optional<glm::vec3> screen =
        engine::ScreenSpace::WorldToScreenPoint(point.WorldPosition());
    if (!screen) {
        return false;
    }
    // Only the point itself is tested, not the size of the model around it. Screen edges count as
    // inside, while a point with z of 0 or less does not count as visible, whatever its x and y.
    return screen->z > 0.0f && screen->x >= 0.0f && screen->x <= engine::ScreenSpace::Width() &&
           screen->y >= 0.0f && screen->y <= engine::ScreenSpace::Height();
}

} // namespace quest_payment
