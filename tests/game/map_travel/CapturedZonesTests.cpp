// The captured-zones record: CaptureShowed answers and records per region, and the record goes
// through the real store and back over a restart in its JSON form.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Log.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/map_travel/screen/CapturedZonesData.h"

#include <gtest/gtest.h>

#include <vector>

namespace game_tests {
namespace {

TEST(CapturedZones, CaptureShowedAnswersOnceAndRecordsTheNewCapture) {
    CapturedZonesData record;
    struct Step {
        int region, defender;
        bool shown;
    };
    const std::vector<Step> steps = {
        {3, 1, false}, // a new region: a new entry
        {3, 1, true},  // now recorded
        {3, 2, false}, // a new defender of a known region: appended to its entry
        {4, 1, false}, // the same defender key in another region is another zone
        {3, 2, true},  //
        {4, 1, true},  //
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(record.CaptureShowed(steps[i].region, steps[i].defender), steps[i].shown);
    }
    ASSERT_EQ(record.CapturedZonesList.size(), 2u) << "a region occurs once";
    EXPECT_EQ(record.CapturedZonesList[0].region, 3);
    EXPECT_EQ(record.CapturedZonesList[0].defenders, (std::vector<int>{1, 2}));
    EXPECT_EQ(record.CapturedZonesList[1].region, 4);
    EXPECT_EQ(record.CapturedZonesList[1].defenders, (std::vector<int>{1}));
}

TEST(CapturedZones, TheRecordIsKeptInTheStoreOverARestart) {
    GameTestWorld world;
    EXPECT_TRUE(SaveLoadSystem::Load<CapturedZonesData>("map-zones").CapturedZonesList.empty())
        << "a missing key is an empty list";
    CapturedZonesData record;
    record.CaptureShowed(3, 1);
    record.CaptureShowed(3, 2);
    SaveLoadSystem::Save("map-zones", record);
    EXPECT_EQ(world.Store().GetString("map-zones"),
              R"({"CapturedZonesList":[{"region":3,"defenders":[1,2]}]})");
    world.ReopenStore();
    CapturedZonesData back = SaveLoadSystem::Load<CapturedZonesData>("map-zones");
    EXPECT_TRUE(back.CaptureShowed(3, 2));
    EXPECT_FALSE(back.CaptureShowed(3, 5));
}

TEST(CapturedZones, AnUnreadableRecordIsSetAsideAndReadsEmpty) {
    GameTestWorld world;
    engine::LogCapture log;
    world.Store().SetString("map-zones", R"({"CapturedZonesList":[{"region":"three"}]})");
    EXPECT_TRUE(SaveLoadSystem::Load<CapturedZonesData>("map-zones").CapturedZonesList.empty());
    EXPECT_EQ(world.Store().GetString("map-zones_Unreadable"),
              R"({"CapturedZonesList":[{"region":"three"}]})");
}

} // namespace
} // namespace game_tests
