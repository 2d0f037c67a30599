// The scene controller's region-attack timer and game-passed flag.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/routine/Waits.h"
#include "game/foundation/clock/DeviceClock.h"
#include "game/foundation/clock/UserTimeTracker.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/combat/Damagable.h"
#include "game/regions/attacks/RegionAttackController.h"
#include "game/regions/bosses/RegionBossControllerBase.h"
#include "game/regions/records/RegionDataController.h"
#include "sdk/ZellKit.h"
#include "sdk/ZellKitGameConfig.h"

namespace {

UserTimeTracker* Clock() {
    return Singleton::TryGetSingleton<UserTimeTracker>();
}

} // namespace

// Ends at once when either singleton is missing at start and is not started again from here.
// Otherwise it waits before checking, so the first check comes one full interval after the start.
engine::Routine SceneController::CheckRegionAttack() {
    if (Singleton::TryGetSingleton<RegionAttackController>() == nullptr || Clock() == nullptr) {
        engine::Log::Warning("no region-attack controller or clock is registered: regions are "
                             "never attacked in this run");
        co_return;
    }
    while (true) {
        co_await engine::WaitSeconds{regionAttackCheckSeconds};
        RunRegionAttackCheck();
    }
}

void SceneController::RunRegionAttackCheck() {
    // Both are looked up anew on each check. If one goes away while the loop runs, that check does
    // nothing and the loop goes on.
    RegionAttackController* attack = Singleton::TryGetSingleton<RegionAttackController>();
    UserTimeTracker* clock = Clock();
    if (attack == nullptr || clock == nullptr) {
        return;
    }
    // The period is one hour until an attack has been recorded under attackOnceKey; from then on
    // it comes from the game config.
    double periodHours = 1.0;
    if (SaveLoadSystem::Load<AttackOnceData>(attackOnceKey).attacked) {
        periodHours = ZellKit::gameConfig().regionAttackTimePeriod;
    }
    // Without a saved stamp the countdown starts now. The load below then reads a stamp just
    // written, so about 0 hours have elapsed and this pass does not attack.
    if (!SaveLoadSystem::HasKey(attackRegionTimeKey)) {
        SaveLoadSystem::Save(attackRegionTimeKey,
                             AttackRegionTimeData{clock->CurrentDateTime().Ticks()});
    }
    auto stamp = SaveLoadSystem::Load<AttackRegionTimeData>(attackRegionTimeKey);
    double elapsedHours =
        (clock->CurrentDateTime() - DateTime::FromTicks(stamp.DateTimeTicks)).TotalHours();
    // The comparison is strict: with a period of 1.0, exactly 1.0 hours is too early and 1.01 is
    // enough. A stamp ahead of the clock gives a negative time and no attack. When no attack is
    // available the stamp stays as it is, so the next check asks again instead of waiting a whole
    // new period.
    if (elapsedHours > periodHours && attack->CheckIfAttackAvailable()) {
        attack->AttackRegion();
        SetRegionAttackTime();
        SaveLoadSystem::Save(attackOnceKey, AttackOnceData{true});
    }
}

void SceneController::StampRegionAttackTime() {
    UserTimeTracker* clock = Clock();
    // The tracker's time is taken only when the tracker exists and reports internet; otherwise the
    // device clock supplies the stamp.
    DateTime now = clock != nullptr && clock->InternetAvailable() ? clock->CurrentDateTime()
                                                                  : DeviceClock::Now();
    SaveLoadSystem::Save(attackRegionTimeKey, AttackRegionTimeData{now.Ticks()});
}

void SceneController::SetRegionAttackTime() {
    StampRegionAttackTime();
}

void SceneController::CatchFirstRegion() {
    StampRegionAttackTime();
}

void SceneController::CheckIfGamePassed() {
    // Without the region table or the records (a location test, broken content) there is no
    // last region, and the game is never passed.
    auto* regionTable = Singleton::TryGetSingleton<RegionData>();
    auto* records = Singleton::TryGetSingleton<RegionDataController>();
    if (regionTable == nullptr || records == nullptr || regionTable->regionTypeKeys.empty()) {
        return;
    }
    // Only the last key in the table decides. The flag is set here but never cleared here.
    if (records->GetRegionData(regionTable->regionTypeKeys.back().value).isPlayerRegion) {
        isGamePassed = true;
    }
}

void SceneController::KillAllBosses() {
    int hit = 0;
    for (RegionBossControllerBase* boss : engine::FindAllOfType<RegionBossControllerBase>()) {
        if (Damagable* hp = boss->Damagable()) {
            hp->Damage(KillAllBossesDamage, false);
            ++hit;
        }
    }
    engine::Log::Info("scene controller: kill all bosses hit {} region boss(es)", hit);
}
