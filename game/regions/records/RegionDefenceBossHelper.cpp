// The defence-boss registry and the helper on each defence boss.

#include "game/regions/records/RegionDefenceBossHelper.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/startup/Singleton.h"
#include "game/regions/bosses/RegionBossControllerBase.h"
#include "game/regions/records/RegionDataController.h"
#include "game/shop_ads/AnalyticsController.h"

void RegionDataController::RegisterRegionDefenders(int region, int drifterType,
                                                   RegionDefenceBossHelper& boss) {
    // The event follows only a registration that took. If region 2 already has a live boss of
    // drifter type 5, a second (2, 5) gets false and listeners hear nothing.
    if (defenceBosses.Register("defence boss", region, drifterType, boss)) {
        OnRegisteredDefenceDrifter.Raise(region, drifterType, boss);
    }
}

std::vector<std::pair<int, RegionDefenceBossHelper*>>
RegionDataController::GetAllRegionDefenceDrifter(int region) {
    // List drops destroyed entries first, so the pointers are live on return; they are plain
    // pointers and should not be kept across frames.
    return defenceBosses.List(region);
}

void RegionDefenceBossHelper::OnWake() {
    if (regionBoss.Get() == nullptr) {
        regionBoss = Object().Find<RegionBossControllerBase>();
    }
    // The scope may be closed by the time OnStart runs, so the answer is stored in a flag here.
    // The boss lookup above comes first, which lets RegionBoss() work on unbound copies too.
    if (unboundDepth > 0) {
        unbound = true;
        return;
    }
    if (auto* records = Singleton::TryGetSingleton<RegionDataController>()) {
        records->RegisterRegionDefenders(regionType, drifterType, *this);
    } else {
        engine::Log::Error("RegionDefenceBossHelper '{}': no RegionDataController registered; the "
                           "boss belongs to no region",
                           Object().Name());
    }
}

void RegionDefenceBossHelper::OnStart() {
    if (unbound) {
        return;
    }
    // Looked for again: a helper put on a live object before its boss woke before the boss was
    // there, and without its death the region would never count this boss.
    if (regionBoss.Get() == nullptr) {
        regionBoss = Object().Find<RegionBossControllerBase>();
    }
    if (RegionBossControllerBase* boss = regionBoss.Get()) {
        deathToken = boss->OnDeath.Subscribe(*this, [this] { BossDied(); });
        subscribed = true;
    } else {
        engine::Log::Error("RegionDefenceBossHelper '{}': no RegionBossControllerBase on its "
                           "object; its death is never counted",
                           Object().Name());
    }
}

void RegionDefenceBossHelper::OnDestroyed() {
    // The boss can be gone before its helper, and an unbound helper never subscribed, so both are
    // checked before the token is used.
    if (RegionBossControllerBase* boss = regionBoss.Get(); boss != nullptr && subscribed) {
        boss->OnDeath.Unsubscribe(deathToken);
    }
    subscribed = false;
}

// Listeners run first: during OnBossDisabled the object has not yet been switched off here and
// IsDisabled() does not yet reflect this call.
void RegionDefenceBossHelper::DisableBoss() {
    OnBossDisabled.Raise(*this);
    Object().SetActive(false);
    isDisabled = true;
}

void RegionDefenceBossHelper::BossDied() {
    // Analytics is optional; without it the death is still relayed to the region's listeners.
    if (AnalyticsController* analytics = AnalyticsController::Find()) {
        analytics->RegionBossKilled(regionType, drifterType);
    }
    OnBossDeath.Raise(*this);
}
