// The flight cap: the stored graphics quality level sets how many flights may be in the air (15,
// 25, 50, 70; 500 until the service has started); a flight over the cap is not launched and makes
// no sound, and the next one launches once a flight has landed; a change of the stored level
// changes the cap at once without grounding what flies; levels without a row take the nearest.

#include "tests/game/player/inventory/TransferRig.h"

#include <gtest/gtest.h>

#include <vector>

namespace game_tests {
namespace {

using engine::RoutineHandle;

// Launches `count` flights without sound from one point to another; the handles that launched.
int Launch(TransferRig& rig, engine::Transform& from, engine::Transform& to, int count) {
    int launched = 0;
    for (int i = 0; i < count; ++i) {
        launched += rig.Fly(from, to, false).IsRunning() ? 1 : 0;
    }
    return launched;
}

TEST(FlightCap, EachQualityLevelCapsTheFlightsInTheAir) {
    struct Case {
        int level;
        int cap;
    };
    for (const Case c : {Case{0, 15}, Case{1, 25}, Case{2, 50}, Case{3, 70}}) {
        SCOPED_TRACE(c.level);
        TransferRig rig(c.level);
        engine::Transform& from = rig.Point("Hero", {0.0f, 0.0f, 0.0f});
        engine::Transform& to = rig.Point("Blocker", {5.0f, 0.0f, 0.0f});
        EXPECT_EQ(rig.Service().MaxAnimatedObjects(), c.cap);
        // The first flight lands a tenth of a second before the others.
        ASSERT_EQ(Launch(rig, from, to, 1), 1);
        rig.world.StepSeconds(0.1);
        ASSERT_EQ(Launch(rig, from, to, c.cap - 1), c.cap - 1);
        rig.world.StepSeconds(0.2);

        const RoutineHandle refused = rig.Fly(from, to, true);
        EXPECT_TRUE(refused.IsNull());
        EXPECT_EQ(rig.Flying(), c.cap) << "no model";
        EXPECT_EQ(TransferRig::SpendSounds(), 0u) << "no sound";

        while (rig.Service().CurAnimatedObjects() == c.cap && rig.Now() < 5.0) {
            rig.world.StepFrames(1);
        }
        EXPECT_EQ(rig.Service().CurAnimatedObjects(), c.cap - 1) << "only the first has landed";
        EXPECT_TRUE(rig.Fly(from, to, true).IsRunning()) << "the next one launches";
        EXPECT_EQ(TransferRig::SpendSounds(), 1u);
        EXPECT_EQ(rig.Flying(), c.cap);
    }
}

TEST(FlightCap, TheCapIs500UntilTheServiceStartsAndLoweringItGroundsNothing) {
    TransferRig rig(0);
    engine::Transform& from = rig.Point("Hero", {0.0f, 0.0f, 0.0f});
    engine::Transform& to = rig.Point("Blocker", {5.0f, 0.0f, 0.0f});
    // A second service, not yet started: this one's flights go by the start-up cap.
    MoveResourceController& early =
        engine::SceneObject::Create("Early Service").Add<MoveResourceController>();
    EXPECT_EQ(early.MaxAnimatedObjects(), MoveResourceController::maxAnimatedObjectsBeforeStart);
    int launched = 0;
    for (int i = 0; i < 30; ++i) {
        launched += early
                        .MoveOneResourceAnimation(1, from, to, glm::vec3(0.0f), glm::vec3(0.0f),
                                                  glm::vec3(0.0f), false)
                        .IsRunning();
    }
    EXPECT_EQ(launched, 30);
    rig.world.StepFrames(1);
    EXPECT_EQ(early.MaxAnimatedObjects(), 15) << "level 0 once started";
    EXPECT_EQ(early.CurAnimatedObjects(), 30) << "what flies stays in the air";
    EXPECT_EQ(rig.Flying(), 30);
    EXPECT_TRUE(early
                    .MoveOneResourceAnimation(1, from, to, glm::vec3(0.0f), glm::vec3(0.0f),
                                              glm::vec3(0.0f), false)
                    .IsNull());
}

TEST(FlightCap, AChangeOfTheStoredQualityChangesTheCapMidGame) {
    TransferRig rig(0);
    engine::Transform& from = rig.Point("Hero", {0.0f, 0.0f, 0.0f});
    engine::Transform& to = rig.Point("Blocker", {5.0f, 0.0f, 0.0f});
    EXPECT_EQ(Launch(rig, from, to, 16), 15);

    rig.Settings().data->qualitySettings.SetValue(2);
    EXPECT_EQ(rig.Service().MaxAnimatedObjects(), 50);
    EXPECT_EQ(Launch(rig, from, to, 10), 10);

    rig.Settings().data->qualitySettings.SetValue(0);
    EXPECT_EQ(rig.Service().MaxAnimatedObjects(), 15);
    EXPECT_EQ(rig.Flying(), 25) << "lowering the cap grounds nothing";
    EXPECT_EQ(Launch(rig, from, to, 1), 0);
    rig.world.StepSeconds(2.0);
    EXPECT_EQ(rig.Flying(), 0);
    EXPECT_EQ(Launch(rig, from, to, 16), 15);
}

TEST(FlightCap, ALevelWithoutARowTakesTheNearestLevelsCapWithOneWarning) {
    TransferRig rig(1);
    struct Case {
        int level;
        int cap;
    };
    for (const Case c : {Case{7, 70}, Case{-2, 15}, Case{7, 70}, Case{2, 50}}) {
        SCOPED_TRACE(c.level);
        rig.Settings().data->qualitySettings.SetValue(c.level);
        EXPECT_EQ(rig.Service().MaxAnimatedObjects(), c.cap);
    }
    EXPECT_EQ(rig.log.Count(engine::LogLevel::Warning, "quality level 7 has no flight cap"), 1u);
    EXPECT_EQ(rig.log.Count(engine::LogLevel::Warning, "quality level -2 has no flight cap"), 1u);
}

} // namespace
} // namespace game_tests
