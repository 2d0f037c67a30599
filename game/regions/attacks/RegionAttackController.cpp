#include "game/regions/attacks/RegionAttackController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/world/SceneController.h"
#include "game/regions/records/RegionDataController.h"

#include <algorithm>

namespace {

int RegisteredLocationKey() {
    try {
        return Singleton::GetSingleton<SceneController>().curLocationKey;
    } catch (const SingletonNotFound&) {
        engine::Log::Error("RegionAttackController: no SceneController registered; location 0");
        return 0;
    }
}

} // namespace

RegionAttackController::RegionAttackController() : currentLocation(&RegisteredLocationKey) {}

std::vector<RegionAttackController::RegionKey>
RegionAttackController::PlayerRegionsElsewhere(int location) const {
    std::vector<RegionKey> found;
    RegionDataController* regions = nullptr;
    try {
        regions = &Singleton::GetSingleton<RegionDataController>();
    } catch (const SingletonNotFound&) {
        engine::Log::Error("RegionAttackController: no RegionDataController registered");
        return found;
    }
    for (const auto& region : regions->GetAllRegions().regionDataList) {
        if (region.isPlayerRegion && region.location != location) {
            found.push_back({region.type, region.location});
        }
    }
    return found;
}

bool RegionAttackController::CheckIfAttackAvailable() {
    if (isAttacking) {
        return false;
    }
    int location = currentLocation ? currentLocation() : 0;
    if (std::find(attackLocations.begin(), attackLocations.end(), location) ==
        attackLocations.end()) {
        return false;
    }
    return !PlayerRegionsElsewhere(location).empty();
}

void RegionAttackController::AttackRegion() {
    int location = currentLocation ? currentLocation() : 0;
    std::vector<RegionKey> candidates = PlayerRegionsElsewhere(location);
    if (candidates.empty()) {
        engine::Log::Warning(
            "RegionAttackController: no player region outside location {} to attack", location);
        return;
    }
    int pick = engine::GameRandom().Range(0, static_cast<int>(candidates.size()));
    const RegionKey& target = candidates[static_cast<std::size_t>(pick)];
    CurAttackRegion = {target.type, target.location};
    isAttacking = true;
    // The callback may outlive this controller (a screen keeps it while the map is open).
    engine::Ref<RegionAttackController> self(*this);
    const int attacked = target.location;
    // The region-attacked analytics event comes with the counter-attack work.
    UIController::InvokeOnAttackRegion(attacked, [self, attacked] {
        if (RegionAttackController* live = self.Get()) {
            live->LoseAttack(attacked);
        }
    });
}

void RegionAttackController::LoseAttack(int location) {
    isAttacking = false;
    UIController::InvokeOnAttackRegionLose(location);
}
