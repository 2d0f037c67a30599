#pragma once
// RegionAttackController: decides whether the enemies may attack one of the player's regions and
// starts such an attack. A registered service; on registration it also registers itself under
// RegionAttackControllerBase, through which the location controller reads the attack state.
//
//   { "type": "RegionAttackController", "fields": { "attackLocations": [2, 3] } }
//
// An attack is possible while none runs, the current location is one of attackLocations and the
// player owns a region in some other location (the saved region list of RegionDataController).

#include "engine/core/Event.h"
#include "engine/serial/Fields.h"
#include "game/foundation/RegionAttackControllerBase.h"
#include "game/foundation/startup/Singleton.h"

#include <functional>
#include <vector>

class RegionAttackController final : public RegionAttackControllerBase, public ISingletonObject {
public:
    // Editor-set: the locations in which an attack may start.
    std::vector<int> attackLocations;

    // The key of the loaded location. Defaults to SceneController::curLocationKey from the
    // registry (0, logged, when no scene controller is registered); tests replace it.
    std::function<int()> currentLocation;

    // Raised by AttackRegion with the attacked location. Stands in for the user-interface hub's
    // attack-region event (with its callback), which comes with the screens work.
    static inline engine::Event<int> OnAttackRegionStarted;

    RegionAttackController();

    void OnSingletonCreate() override;

    bool CheckIfAttackAvailable() override;
    // Picks uniformly (GameRandom) one of the player's regions in another location, remembers it
    // in CurAttackRegion, raises OnAttackRegionStarted and sets isAttacking. Without such a region
    // it logs and changes nothing. It does not check CheckIfAttackAvailable: callers do.
    void AttackRegion() override;

private:
    struct RegionKey {
        int type = 0;
        int location = 0;
    };
    // The player's saved regions outside the current location, in saved order.
    std::vector<RegionKey> PlayerRegionsElsewhere(int location) const;

    bool registeringUnderBase = false;
};
RECORD_FIELDS(RegionAttackController, attackLocations);
