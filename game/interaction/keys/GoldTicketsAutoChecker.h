#pragma once
// GoldTicketsAutoChecker: beside a blocker paid with gold tickets (resource 150), one ticket per
// killed defence boss of the listed types. A ticket earned but neither held by the hero nor paid
// into the blocker would keep the blocker shut for good; the checker hands the missing ones back.
//
//   wake        the region registry and the hero; the blocker's OnPlayerEnterInArea and
//               OnLoadingEnd
//   set-up      at the blocker's OnLoadingEnd (once): every defence boss already registered (all
//               region types of RegionData, all boss types) goes through the registration step,
//               later ones through OnRegisteredDefenceDrifter; then the check
//   register    a boss whose type is in targetBosses and that is not known yet is added to
//               allTargetBosses, and to killedBosses when the region has disabled it (the region
//               disables the bosses it has recorded as killed). A boss registered after the
//               set-up counts from the next check on; killedBosses is filled at registration only
//   check       (also at every hero entry) nothing once the blocker is open; else missing =
//               killed - paid into the blocker - held by the hero, and missing > 0 of resource
//               150 go to the hero's inventory (which saves itself, 150 forcing a flush)
//
// The check writes its numbers to the log in the fixed texts "Check", "All target boss  ", "All
// killed boss  ", "Locked", "All pass ", "Minus pass in blocker ", "Minus not kiled boss   all
// boss " with "  kill count ", and "Minus player resourse in inve " (two spaces kept: support
// tooling greps these lines), at the debug level: the checker runs at every set-up of its
// blocker's location and at every entry, so at the warning level every run that loads the
// location would warn. A hand-over itself is one info line. Missing services or blocker are
// logged as errors and the checker does nothing.
//
//   { "type": "GoldTicketsAutoChecker", "fields": { "blockerBase": { "ref": "gate",
//     "component": "GateBlocker" }, "targetBosses": [ 1, 2 ] } }

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/interaction/keys/BlockerWatch.h"

#include <vector>

class BlockerBase;
class PlayerController;
class RegionDataController;
class RegionDefenceBossHelper;

class GoldTicketsAutoChecker final : public engine::Component {
public:
    static constexpr int GoldTicketResource = 150;

    engine::Ref<BlockerBase> blockerBase;
    std::vector<int> targetBosses;

    void OnWake() override;
    void OnDestroyed() override;

    // The registration step (public for the registry's event and the tests' view of it).
    void RegisterBoss(int regionType, int bossType, RegionDefenceBossHelper& boss);
    // The check; the tickets handed over (0 when none were missing or nothing could be done).
    int Check();

    std::size_t TargetBossCount() const { return allTargetBosses.size(); }
    std::size_t KilledBossCount() const { return killedBosses.size(); }

private:
    void OnBlockerLoaded();

    std::vector<engine::Ref<RegionDefenceBossHelper>> allTargetBosses;
    std::vector<engine::Ref<RegionDefenceBossHelper>> killedBosses;
    engine::Ref<RegionDataController> regionDataController;
    engine::Ref<PlayerController> playerController;
    BlockerWatch watch;
    engine::EventToken registryToken = 0;
    bool registrySubscribed = false;
};
RECORD_FIELDS(GoldTicketsAutoChecker, blockerBase, targetBosses);
