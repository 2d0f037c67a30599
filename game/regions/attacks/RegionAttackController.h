#pragma once
// RegionAttackController: decides whether the enemies may attack one of the player's regions and
// starts such an attack. A registered service; the location controller reads its attack state to
// choose the spawn tile of an attacked location.
//
//   { "type": "RegionAttackController", "fields": { "attackLocations": [2, 3] } }
//
// An attack is possible while none runs, the current location is one of attackLocations and the
// player owns a region in some other location (the saved region list of RegionDataController).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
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

    // Raised by AttackRegion with the attacked location. Stands in for the user-interface hub's
    // attack-region event (with its callback), which comes with the screens work.
    static inline engine::Event<int> OnAttackRegionStarted;

    RegionAttackController();

    void OnSingletonCreate() override {}

    // False while an attack runs; otherwise whether one may start in the current location.
    bool CheckIfAttackAvailable();
    // Picks uniformly (GameRandom) one of the player's regions in another location, remembers it
    // in CurAttackRegion, raises OnAttackRegionStarted and sets isAttacking. Without such a region
    // it logs and changes nothing. It does not check CheckIfAttackAvailable: callers do.
    void AttackRegion();

private:
    struct RegionKey {
        int type = 0;
        int location = 0;
    };
    // The player's saved regions outside the current location, in saved order.
    std::vector<RegionKey> PlayerRegionsElsewhere(int location) const;
};
RECORD_FIELDS(RegionAttackController, attackLocations);
