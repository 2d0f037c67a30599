#pragma once
// RegionDefenceBossHelper sits on a defence boss and binds it to its (region type, drifter type).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/regions/bosses/RegionBossControllerBase.h"

// On a defence boss: binds it to its region. Registers itself when it wakes (so a live region
// hears of it, a later one finds it), follows its boss's death and relays it, and can switch the
// boss off for a region that must keep it dead.
//
// A copy of a defence boss's template that is not a defender (the leader of a counter-attack,
// a trophy in a cage) is made inside an UnboundCopies scope: a helper that wakes inside one
// stays out of the registry and follows no death, so the copy neither collides with the live
// defender of the same (region type, drifter type) nor books that defender's kill when it dies;
// its maker then destroys the helper. Without the scope the copy's wake would register a second
// defender of the pair (an error, ignored) or, with no defender loaded, bind a region to the copy.
class RegionDefenceBossHelper final : public engine::Component {
public:
    // While one lives, waking helpers stay unbound. Main thread only, as every wake is.
    class UnboundCopies {
    public:
        UnboundCopies() { ++unboundDepth; }
        ~UnboundCopies() { --unboundDepth; }
        UnboundCopies(const UnboundCopies&) = delete;
        UnboundCopies& operator=(const UnboundCopies&) = delete;
    };

    // Editor-set: a value of the region-type list and of the hireable drifter-type list.
    int regionType = 0;
    int drifterType = 0;
    // Editor-set; the boss on the same object when left empty.
    engine::Ref<RegionBossControllerBase> regionBoss;

    // (this helper)
    engine::Event<RegionDefenceBossHelper&> OnBossDisabled;
    engine::Event<RegionDefenceBossHelper&> OnBossDeath;

    void OnWake() override;
    void OnStart() override;
    void OnDestroyed() override;

    RegionBossControllerBase* RegionBoss() const { return regionBoss.Get(); }
    bool IsDisabled() const { return isDisabled; }
    // Woke inside an UnboundCopies scope: never registered, follows no death.
    bool IsUnbound() const { return unbound; }
    // Raises OnBossDisabled, switches its own object off and sets IsDisabled.
    void DisableBoss();
    // The boss has died: reports it to analytics, then raises OnBossDeath.
    void BossDied();

private:
    static inline int unboundDepth = 0;
    bool unbound = false;
    bool isDisabled = false;
    engine::EventToken deathToken;
    bool subscribed = false;
};
RECORD_FIELDS(RegionDefenceBossHelper, regionType, drifterType, regionBoss);
