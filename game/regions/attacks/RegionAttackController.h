#pragma once
// RegionAttackController: decides whether the enemies may attack one of the player's regions and
// starts such an attack. A registered service; the location controller reads its attack state to
// choose the spawn tile of an attacked location.
//
//   { "type": "RegionAttackController", "fields": { "attackLocations": [2, 3] } }
//
// An attack is possible while none runs, the current location is one of attackLocations and the
// player owns a region in some other location (the saved region list of RegionDataController).
// Partial: only the check and the start are here; the attack's analytics, the attack itself (the
// waves) and winning it come with the counter-attack work.

#include "engine/core/Component.h"
#include "engine/serial/Fields.h"
#include "game/foundation/startup/Singleton.h"

#include <functional>
#include <utility>
#include <vector>

class RegionAttackController final : public engine::Component, public ISingletonObject {
public:
    // An attack is running.
    bool isAttacking = false;
    // The attacked region: (region type, location key). Meaningful while isAttacking.
    std::pair<int, int> CurAttackRegion{0, 0};

    // Editor-set: the locations in which an attack may start.
    std::vector<int> attackLocations;

    // The key of the loaded location. Defaults to SceneController::curLocationKey from the
    // registry (0, logged, when no scene controller is registered); tests replace it.
    std::function<int()> currentLocation;

    RegionAttackController();

    void OnSingletonCreate() override {}

    // False while an attack runs; otherwise whether one may start in the current location.
    bool CheckIfAttackAvailable();
    // Picks uniformly (GameRandom) one of the player's regions in another location, remembers it
    // in CurAttackRegion, sets isAttacking and announces the attack through the user-interface
    // hub (UIController::OnAttackRegion) with the location and a callback that declares the
    // defence lost (LoseAttack of that location). Without such a region it logs and changes
    // nothing. It does not check CheckIfAttackAvailable: callers do.
    void AttackRegion();
    // The defence of the location is lost: isAttacking clears and the hub's OnAttackRegionLose is
    // raised with the location.
    void LoseAttack(int location);

private:
    struct RegionKey {
        int type = 0;
        int location = 0;
    };
    // The player's saved regions outside the current location, in saved order.
    std::vector<RegionKey> PlayerRegionsElsewhere(int location) const;
};
RECORD_FIELDS(RegionAttackController, attackLocations);
