// The scene controller's region-attack timer and game-passed flag, through the real store and
// the server-based clock.

#include "tests/support/game/LocationTestWorld.h"

#include "engine/core/SceneObject.h"
#include "game/foundation/clock/DeviceClock.h"
#include "game/foundation/clock/UserTimeTracker.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/regions/records/RegionDataController.h"
#include "sdk/SdkSettings.h"
#include "sdk/ZellKit.h"
#include "sdk/ZellKitGameConfig.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace location_tests {
namespace {

// Drives the scene controller through simulated frames and checks when a region attack starts,
// which clock its stamp comes from, and when the game counts as passed. To test the waiting
// period, a test ages the stamp stored under attack_region_time, steps over a periodic check and
// then reads the attack counter. The fixture carries one world, its clock and the load time from
// which the checks are counted; the remote-period and game-passed tests build worlds of their own.
// SDK settings have to be in place before the main scene loads, and an aged stamp just before the
// check that reads it.
constexpr std::int64_t Minute = TimeSpan::TicksPerMinute;

// Builds the exact text the store holds for a time, so that stamps can be compared as strings;
// Stamp(600) gives {"DateTimeTicks":600}.
std::string Stamp(std::int64_t ticks) {
    return "{\"DateTimeTicks\":" + std::to_string(ticks) + "}";
}

class RegionAttackTimer : public ::testing::Test {
protected:
    // Starts the SDK and the clock, then the main scene; the first location loads at once.
    void Start(sdk::SdkSettings settings = {}) {
        sdk::Configure(settings);
        ZellKit::Start(ZellKitConfig{"testkey"});
        world.LoadMain();
        clock = &engine::SceneObject::Create("Clock").Add<UserTimeTracker>();
        clock->uniqueId = "clock";
        Singleton::AddSingleton(*clock);
        // A failed ASSERT returns from Start only, so the calling test would carry on with
        // loadedAt still at 0.
        ASSERT_TRUE(world.StepUntilLoaded());
        loadedAt = world.Engine().GetClock().Time();
    }
    // Steps in half-second frames to the moment of the n-th check (100 s apart from the load).
    void StepToCheck(int n) {
        // The extra 0.25 s lies between two half-second frames, so rounding in the summed time
        // cannot end the loop early: for n = 1 it stops 100.5 s after the load, one frame past the
        // check. Time only moves forward, so n has to grow from call to call.
        double end = loadedAt + 100.0 * n + 0.25;
        while (world.Engine().GetClock().Time() < end) {
            world.StepFrames(1, 0.5);
        }
    }
    // Steps to just before the n-th check and stores a stamp `minutes` older than the tracked
    // clock there; the clock ticks whole seconds, so at the check it is at most a second older.
    void StampBeforeCheck(int n, std::int64_t minutes) {
        // For n = 2 the target is 199.25 s, so the loop stops at 199.5 s, one frame short of the
        // check at 200 s.
        double end = loadedAt + 100.0 * n - 0.75;
        while (world.Engine().GetClock().Time() < end) {
            world.StepFrames(1, 0.5);
        }
        // This replaces the stamp an earlier check left. An age of 59 minutes grows to 59 min 1 s
        // at most by the check, still under the hour, while 61 is already over it.
        world.Store().SetString("attack_region_time",
                                Stamp(clock->CurrentDateTime().Ticks() - minutes * Minute));
    }
    // The stored stamp lies within the last second of the tracked clock.
    void ExpectStampIsTrackedNow() {
        std::string stored = world.Stored("attack_region_time");
        std::int64_t now = clock->CurrentDateTime().Ticks();
        // The clock may tick between the check that wrote the stamp and this read, so the previous
        // second is accepted too.
        bool recent = stored == Stamp(now) || stored == Stamp(now - TimeSpan::TicksPerSecond);
        EXPECT_TRUE(recent) << stored << " against " << now;
    }

    LocationTestWorld world;
    UserTimeTracker* clock = nullptr;
    double loadedAt = 0.0;
};

TEST_F(RegionAttackTimer, TheFirstCheckStampsTheTrackedTimeAndAttacksOnlyAfterAnHour) {
    Start();
    world.SetAttackAvailable(true);
    StepToCheck(1);
    SCOPED_TRACE("a fresh game stamps the tracked time at its first check");
    ExpectStampIsTrackedNow();
    EXPECT_EQ(world.attacksStarted, 0);

    struct Case {
        std::string name;
        std::int64_t stampAgeMinutes;
        bool available;
        int attacks;
    };
    const std::vector<Case> table = {
        {"59 minutes: not yet", 59, true, 0},
        {"61 minutes but not available here", 61, false, 0},
        {"61 minutes and available", 61, true, 1},
    };
    // Check 1 was used up by the fresh stamp above, so the rows run at checks 2, 3 and 4. The
    // attacking row comes last because an attack stores attack_once, and from then on the remote
    // period applies instead of the hour.
    int check = 1;
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        ++check;
        world.attacksStarted = 0;
        world.SetAttackAvailable(c.available);
        StampBeforeCheck(check, c.stampAgeMinutes);
        StepToCheck(check);
        EXPECT_EQ(world.attacksStarted, c.attacks);
    }
    EXPECT_EQ(world.Stored("attack_once"), R"({"attacked":true})");
    // Online, the attack stamps the server-based clock, which the check measures with.
    ExpectStampIsTrackedNow();
}

TEST(RegionAttackPeriod, AfterTheFirstAttackTheRemotePeriodCounts) {
    struct Case {
        int remoteHours;
        std::int64_t stampAgeMinutes;
        int attacks;
    };
    // Three hours are 180 minutes, so a stamp 150 minutes old is too young and one of 190 is due.
    // With 0 hours a single minute is enough.
    for (const Case& c : std::vector<Case>{{3, 150, 0}, {3, 190, 1}, {0, 1, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.remoteHours << " h, " << c.stampAgeMinutes);
        LocationTestWorld run;
        sdk::SdkSettings settings;
        ZellKitGameConfig remote;
        remote.regionAttackTimePeriod = c.remoteHours;
        settings.remoteSettings = remote;
        sdk::Configure(settings);
        ZellKit::Start(ZellKitConfig{"testkey"});
        // Stored before the main scene loads, this puts the run past its first attack, so the
        // remote hours are measured and not the fixed hour.
        run.Store().SetString("attack_once", R"({"attacked":true})");
        run.LoadMain();
        auto& tracker = engine::SceneObject::Create("Clock").Add<UserTimeTracker>();
        tracker.uniqueId = "clock";
        Singleton::AddSingleton(tracker);
        ASSERT_TRUE(run.StepUntilLoaded());
        run.SetAttackAvailable(true);
        double at = run.Engine().GetClock().Time();
        // Same margins as the fixture's helpers for n = 1: stop at 99.5 s, store the stamp, then
        // step over the check at 100 s.
        while (run.Engine().GetClock().Time() < at + 99.25) {
            run.StepFrames(1, 0.5);
        }
        run.Store().SetString("attack_region_time", Stamp(tracker.CurrentDateTime().Ticks() -
                                                          c.stampAgeMinutes * Minute));
        while (run.Engine().GetClock().Time() < at + 100.25) {
            run.StepFrames(1, 0.5);
        }
        EXPECT_EQ(run.attacksStarted, c.attacks);
    }
}

TEST_F(RegionAttackTimer, OfflineTheStampsComeFromTheDeviceClock) {
    sdk::SdkSettings offline;
    offline.network = ZellKitNetwork::None;
    Start(offline);
    const DateTime device = DateTime::FromParts(2026, 3, 1, 9, 30);
    DeviceClock::SetForTests(device);

    world.Controller().CatchFirstRegion();
    // The fixed device time does not move, so the stamp is compared exactly, without the
    // one-second tolerance.
    EXPECT_EQ(world.Stored("attack_region_time"), Stamp(device.Ticks()));
    world.Controller().SetRegionAttackTime();
    EXPECT_EQ(world.Stored("attack_region_time"), Stamp(device.Ticks()));
    // The override does not belong to the fixture and would carry over into later tests. The
    // EXPECTs above do not return on failure, so this line is still reached.
    DeviceClock::SetForTests(std::nullopt);
}

TEST_F(RegionAttackTimer, OnlineCatchingTheFirstRegionStampsTheTrackedTime) {
    Start();
    DeviceClock::SetForTests(DateTime::FromParts(2020, 1, 1));
    world.Controller().CatchFirstRegion();
    // No frame runs between the call and this read, so both see the same tracked second.
    EXPECT_EQ(world.Stored("attack_region_time"), Stamp(clock->CurrentDateTime().Ticks()));
    DeviceClock::SetForTests(std::nullopt);
}

// The region table's last type is 7; the fixture's region records hold `owned` regions.
void StoreOwnedRegions(LocationTestWorld& world, const std::vector<int>& owned) {
    // The list is built afresh on each call, so storing {3} after {3, 7} takes region 7 away
    // again.
    RegionDataController::RegionSaveData all;
    for (int type : owned) {
        RegionDataController::RegionPartData region;
        region.type = type;
        region.location = 10 + type;
        region.isPlayerRegion = true;
        all.regionDataList.push_back(region);
    }
    world.Store().SetInt(RegionDataController::MigratedKey, 1);
    SaveLoadSystem::Save(RegionDataController::SaveKey, all);
}

TEST(GamePassed, TurnsTrueOnceTheLastRegionTypeIsThePlayersAndStays) {
    LocationTestWorld world;
    auto table = std::make_shared<RegionData>();
    table->regionTypeKeys = {{"First", 3}, {"Last", 7}};
    world.LoadMain();
    Singleton::AddSingleton(*table);
    ASSERT_TRUE(world.StepUntilLoaded());
    EXPECT_FALSE(world.Controller().IsGamePassed());

    StoreOwnedRegions(world, {3});
    world.Controller().CheckIfGamePassed();
    EXPECT_FALSE(world.Controller().IsGamePassed()) << "another region does not count";
    StoreOwnedRegions(world, {3, 7});
    world.Controller().CheckIfGamePassed();
    EXPECT_TRUE(world.Controller().IsGamePassed());
    // Region 7 is gone from the save here, yet the flag holds: a later check does not take it
    // back.
    StoreOwnedRegions(world, {3});
    world.Controller().CheckIfGamePassed();
    EXPECT_TRUE(world.Controller().IsGamePassed()) << "never cleared";
}

TEST(GamePassed, WithoutARegionTableTheGameIsNeverPassed) {
    LocationTestWorld world;
    world.LoadMain();
    ASSERT_TRUE(world.StepUntilLoaded());
    // The same ownership passes the game in the test above, where a table is registered.
    StoreOwnedRegions(world, {3, 7});
    world.Controller().CheckIfGamePassed();
    EXPECT_FALSE(world.Controller().IsGamePassed());
}

} // namespace
} // namespace location_tests
