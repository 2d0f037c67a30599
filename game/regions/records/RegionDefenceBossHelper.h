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
class RegionDefenceBossHelper final : public engine::Component {
public:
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
    // Raises OnBossDisabled, switches its own object off and sets IsDisabled.
    void DisableBoss();
    // The boss has died: reports it to analytics, then raises OnBossDeath.
    void BossDied();

private:
    bool isDisabled = false;
    engine::EventToken deathToken;
    bool subscribed = false;
};
RECORD_FIELDS(RegionDefenceBossHelper, regionType, drifterType, regionBoss);
