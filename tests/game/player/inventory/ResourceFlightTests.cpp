// Resource flights: a pooled model tumbles along a curve through the raised midpoint, lands and
// goes back to the pool (and comes out again at full size); a target that moved is caught up
// with; a target destroyed in flight ends the flight cleanly; a flight stopped through its handle
// is put away at once; the offsets move the start, the path's end and the chase's aim; the spend
// sound is throttled; a many-flight launch sends its groups apart and stops once either point
// is gone.

#include "tests/game/player/inventory/TransferRig.h"

#include "engine/core/Transform.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace game_tests {
namespace {

using engine::RoutineHandle;

class ResourceFlight : public ::testing::Test {
protected:
    // One axis stands for all three, which holds as long as the model is scaled evenly.
    float ScaleOf(const engine::SceneObject& model) const {
        return model.GetTransform().LocalScale().x;
    }
    // Measures to where the target is now, so moving it changes the result at once. A test that
    // destroys its target must use a point of its own, since this reads the fixture's.
    float DistanceToTarget(const engine::SceneObject& model) const {
        return glm::distance(model.GetTransform().WorldPosition(), to.WorldPosition());
    }

    // Must stay above the two points: members are initialised in the order they are declared, and
    // both points are made by the rig.
    TransferRig rig;
    engine::Transform& from = rig.Point("Hero", {0.0f, 0.0f, 0.0f});
    engine::Transform& to = rig.Point("Blocker", {10.0f, 0.0f, 0.0f});
};

TEST_F(ResourceFlight, AModelTumblesThroughTheRaisedMidpointLandsAndGoesBackToThePool) {
    const RoutineHandle flight = rig.Fly(from, to, false, {0.0f, 3.0f, 0.0f});
    ASSERT_TRUE(flight.IsRunning());
    EXPECT_EQ(rig.Service().CurAnimatedObjects(), 1);
    engine::SceneObject* model = rig.FlyingModel();
    ASSERT_NE(model, nullptr);
    // No frame has run yet, so the model is placed at the start inside the launching call.
    EXPECT_LT(glm::distance(model->GetTransform().WorldPosition(), from.WorldPosition()), 1e-5f);

    // Halfway between x = 0 and x = 10, raised by the offset of 3 given at launch.
    const glm::vec3 middle(5.0f, 3.0f, 0.0f);
    float closest = std::numeric_limits<float>::max();
    int frames = 0;
    int turned = 0;
    const double start = rig.Now();
    // Frame times added up can end just short of 1.0. The small margin prevents one frame too
    // many, which could already shrink the model and fail the scale check.
    while (rig.Now() - start < 1.0 - 1e-6) {
        const glm::quat before = model->GetTransform().WorldRotation();
        rig.world.StepFrames(1);
        ++frames;
        // A quaternion and its negative are the same rotation, hence the absolute value. The dot
        // product is the cosine of half the angle, so below 0.9999 means a turn of more than about
        // 1.6 degrees in this frame.
        turned += std::abs(glm::dot(before, model->GetTransform().WorldRotation())) < 0.9999f;
        closest = std::min(closest, glm::distance(model->GetTransform().WorldPosition(), middle));
        EXPECT_FLOAT_EQ(ScaleOf(*model), TransferRig::ModelScale);
    }
    EXPECT_LT(closest, 0.2f) << "the curve runs through the midpoint plus its offset";
    EXPECT_EQ(turned, frames) << "it tumbles all the way";
    EXPECT_LT(DistanceToTarget(*model), 0.05f) << "the path ends on the target";

    // Zero means that no shrinking has been seen yet; the first smaller scale sets it once.
    double shrinkStarts = 0.0;
    float smallest = TransferRig::ModelScale;
    // The time limit ends the loop if the flight never lands, so the test fails in its checks
    // instead of hanging.
    while (rig.Flying() > 0 && rig.Now() - start < 3.0) {
        rig.world.StepFrames(1);
        if (shrinkStarts == 0.0 && ScaleOf(*model) < TransferRig::ModelScale) {
            shrinkStarts = rig.Now() - start;
        }
        // Asked again after the step, because the flight may just have ended and the size of a
        // parked model says nothing about the shrinking.
        if (rig.Flying() > 0) {
            smallest = std::min(smallest, ScaleOf(*model));
        }
    }
    EXPECT_NEAR(shrinkStarts, 1.0, 3.0 / 60.0) << "caught at once: it shrinks";
    EXPECT_LT(smallest, 0.1f * TransferRig::ModelScale);
    // 1.0 s of path and 0.3 s of shrinking, with four frames of tolerance.
    EXPECT_NEAR(rig.Now() - start, 1.3, 4.0 / 60.0) << "back after 0.3 s of shrinking";
    EXPECT_EQ(rig.Parked(), 1);
    EXPECT_EQ(rig.Service().CurAnimatedObjects(), 0);
    EXPECT_FALSE(flight.IsRunning());
    EXPECT_FALSE(model->IsActiveSelf());

    rig.Fly(from, to, false);
    EXPECT_EQ(rig.FlyingModel(), model) << "the pool hands the same model out again";
    // The model was last seen at under a tenth of its size, so its scale has to be restored
    // between two flights.
    EXPECT_FLOAT_EQ(ScaleOf(*model), TransferRig::ModelScale) << "at its own size";
}

TEST_F(ResourceFlight, ATargetThatMovedIsCaughtUpWith) {
    rig.Fly(from, to, false);
    engine::SceneObject* model = rig.FlyingModel();
    ASSERT_NE(model, nullptr);
    const double start = rig.Now();
    rig.world.StepSeconds(0.5);
    // Moved halfway through the path, whose end was fixed at launch. At 1.0 s the model is near
    // (10, 0, 0), about 6 m from the target, so the check for more than 5 m holds.
    to.SetWorldPosition({10.0f, 0.0f, 6.0f});
    rig.world.StepSeconds(0.5);
    EXPECT_GT(DistanceToTarget(*model), 5.0f) << "the path ends where the target was";
    // Ends on the first frame with a changed scale, which is the moment the model counts as having
    // caught the target.
    while (ScaleOf(*model) == TransferRig::ModelScale && rig.Now() - start < 3.0) {
        rig.world.StepFrames(1);
    }
    EXPECT_LE(DistanceToTarget(*model), 0.5f + 1e-4f) << "it shrinks only once within 0.5 m";
    EXPECT_GT(rig.Now() - start, 1.1) << "after a chase";
}

TEST_F(ResourceFlight, ATargetDestroyedInFlightEndsTheFlightCleanly) {
    struct Case {
        const char* name;
        double destroyAt;
        bool runAway; // the target moves far off at 0.5 s, so that the chase is under way
    };
    for (const Case c :
         {Case{"during the path", 0.5, false}, Case{"during the chase", 1.2, true}}) {
        SCOPED_TRACE(c.name);
        // A new target for each case, as the one before has been destroyed.
        engine::Transform& target = rig.Point("Target", {10.0f, 0.0f, 0.0f});
        const RoutineHandle flight = rig.Fly(from, target, false);
        engine::SceneObject* model = rig.FlyingModel();
        ASSERT_NE(model, nullptr);
        const double start = rig.Now();
        rig.world.StepSeconds(0.5);
        if (c.runAway) {
            // Far enough that the model is still chasing at 1.2 s, when the target is destroyed.
            target.SetWorldPosition({10.0f, 0.0f, 40.0f});
        }
        // No time at all in the first case (0.5 - 0.5), and 0.7 s in the second.
        rig.world.StepSeconds(c.destroyAt - 0.5);
        engine::Destroy(target.Object());
        float smallest = TransferRig::ModelScale;
        while (rig.Flying() > 0 && rig.Now() - start < 4.0) {
            // Read before the step, while the model is still known to be flying.
            smallest = std::min(smallest, ScaleOf(*model));
            rig.world.StepFrames(1);
        }
        // A path under way is flown to its end at 1.0 s, while a chase is broken off. With 0.3 s
        // of shrinking and 0.1 s to spare the limits are 1.0 + 0.4 = 1.4 s and 1.2 + 0.4 = 1.6 s.
        EXPECT_LT(rig.Now() - start, std::max(c.destroyAt, 1.0) + 0.4) << "it ends at once";
        EXPECT_LT(smallest, 0.1f * TransferRig::ModelScale) << "having shrunk";
        EXPECT_EQ(rig.Flying(), 0);
        EXPECT_EQ(rig.Service().CurAnimatedObjects(), 0);
        EXPECT_FALSE(flight.IsRunning());
    }
    // One model after two flights: the second case flew the model that the first had put back.
    EXPECT_EQ(rig.Parked(), 1);
    EXPECT_EQ(rig.log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(ResourceFlight, AFlightStoppedThroughItsHandleIsPutAwayAtOnce) {
    const RoutineHandle flight = rig.Fly(from, to, false);
    rig.world.StepSeconds(0.5);
    rig.Service().StopRoutine(flight);
    // No frame is run between the stop and these checks, so the model and the flight count must be
    // put right inside the stop call itself.
    EXPECT_EQ(rig.Flying(), 0);
    EXPECT_EQ(rig.Parked(), 1);
    EXPECT_EQ(rig.Service().CurAnimatedObjects(), 0);
}

TEST_F(ResourceFlight, AResourceWithoutAModelDoesNotFly) {
    // Two different failures: type 3 is in the catalogue but has no model, which is a warning,
    // while 99 has no entry at all, which is an error. Both refuse the flight before it is counted
    // or heard.
    for (const int type : {3, 99}) {
        SCOPED_TRACE(type);
        EXPECT_TRUE(rig.Fly(from, to, true, {}, type).IsNull());
        EXPECT_EQ(rig.Service().CurAnimatedObjects(), 0);
        EXPECT_EQ(TransferRig::SpendSounds(), 0u);
    }
    EXPECT_EQ(rig.log.Count(engine::LogLevel::Warning, "resource 3 has no model"), 1u);
    EXPECT_EQ(rig.log.Count(engine::LogLevel::Error, "resource type 99 has no catalogue entry"),
              1u);
}

TEST_F(ResourceFlight, TheSpendSoundPlaysAtMostOncePerTenthOfASecond) {
    // The first sound of the game plays even in its first tenth of a second.
    rig.Fly(from, to, true);
    rig.Fly(from, to, true);
    EXPECT_EQ(TransferRig::SpendSounds(), 1u) << "two flights in one frame play once";
    const auto played = engine::AudioLog::PlayedClip("Resource_Item_Spend");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_LT(glm::distance(played[0].position, from.WorldPosition()), 1e-5f) << "at the spawn";
    rig.world.StepSeconds(0.05);
    rig.Fly(from, to, true);
    EXPECT_EQ(TransferRig::SpendSounds(), 1u);
    // 0.05 + 0.06 = 0.11 s after the sound that played. The silent launch in between does not
    // restart the wait; if it did, only 0.06 s would have passed and this one would be silent too.
    rig.world.StepSeconds(0.06);
    rig.Fly(from, to, true);
    EXPECT_EQ(TransferRig::SpendSounds(), 2u) << "a tenth of a second later it plays again";
    // Long enough for the throttle to be over, so the silence that follows comes from the flag
    // alone.
    rig.world.StepSeconds(0.2);
    rig.Fly(from, to, false);
    EXPECT_EQ(TransferRig::SpendSounds(), 2u) << "only flights with sound";
}

TEST(ResourceFlightGroups, AManyFlightLaunchIsPlannedInGroupsThatFitTheMinimumPause) {
    struct Case {
        int count;
        float time;
        std::vector<int> groups;
    };
    // 100 flights over 0.5 s are one every 0.005 s. Three of them fit into a pause of 0.016 s,
    // which gives 33 groups of three and one left over.
    std::vector<int> hundred(33, 3);
    hundred.push_back(1);
    // An even split ends with an empty group, as in 1, 1, 1, 0, while an uneven one ends with the
    // remainder: 6 x 3 + 2 = 20. A time that is tiny, zero or not a number puts the whole count
    // into the first group. A count of zero or less gives no groups, not even an empty one.
    const Case cases[] = {
        {100, 0.5f, hundred},
        {3, 1.0f, {1, 1, 1, 0}},
        {20, 0.1f, {3, 3, 3, 3, 3, 3, 2}},
        {10, 0.001f, {10, 0}},
        {5, 0.0f, {5, 0}},
        {5, std::numeric_limits<float>::quiet_NaN(), {5, 0}},
        {0, 1.0f, {}},
        {-3, 1.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " over " + std::to_string(c.time));
        EXPECT_EQ(MoveResourceController::LaunchGroups(c.count, c.time), c.groups);
    }
}

TEST_F(ResourceFlight, AManyFlightLaunchSendsItsGroupsApartStartingInTheCall) {
    // Short frames place the pause between two of them: three frames are 0.015 s, just under 0.016
    // s, and the fourth makes 0.020 s.
    constexpr double frame = 0.005;
    const RoutineHandle launch = rig.Service().MoveManyResourceAnimation(
        1, 20, 0.1f, from, to, glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f), true);
    EXPECT_EQ(rig.Flying(), 3) << "the first group inside the call";
    for (const int total : {6, 9, 12, 15, 18, 20}) {
        SCOPED_TRACE(total);
        rig.world.StepFrames(3, frame);
        // The total before each group is the new one less the group's size, which is 3 except for
        // the last group of 2: 20 - 2 = 18.
        EXPECT_EQ(rig.Flying(), total - (total == 20 ? 2 : 3)) << "not before 0.016 s";
        rig.world.StepFrames(1, frame);
        EXPECT_EQ(rig.Flying(), total);
    }
    EXPECT_TRUE(launch.IsRunning()) << "the empty last group still waits";
    // The launch routine outlasts its last flights by one more pause, which these four frames
    // cover.
    rig.world.StepFrames(4, frame);
    EXPECT_FALSE(launch.IsRunning());
    EXPECT_EQ(rig.Flying(), 20);
    // Seven groups over 0.12 s: one sound per tenth of a second, not one per group.
    EXPECT_EQ(TransferRig::SpendSounds(), 2u);
}

TEST_F(ResourceFlight, AManyFlightLaunchStopsWhenEitherPointIsGone) {
    for (const bool spawnGoes : {false, true}) {
        SCOPED_TRACE(spawnGoes ? "the spawn point" : "the target");
        engine::Transform& source = rig.Point("Source", {0.0f, 0.0f, 0.0f});
        engine::Transform& target = rig.Point("Target", {10.0f, 0.0f, 0.0f});
        // Counts are taken relative to this, so flights already in the air would not distort them.
        const int before = rig.Flying();
        const RoutineHandle launch = rig.Service().MoveManyResourceAnimation(
            1, 10, 1.0f, source, target, glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f), false);
        rig.world.StepFrames(2);
        const int launched = rig.Flying() - before;
        engine::Destroy(spawnGoes ? source.Object() : target.Object());
        rig.world.StepFrames(2);
        EXPECT_FALSE(launch.IsRunning());
        // One more is allowed because a group may still go out around the moment the point is
        // destroyed.
        EXPECT_LE(rig.Flying() - before, launched + 1);
        // Ten flights over 1.0 s are one every 0.1 s, so a launch that had not stopped would send
        // about three more in this time.
        rig.world.StepSeconds(0.3);
        EXPECT_LE(rig.Flying() - before, launched + 1) << "no group launched after";
        rig.world.StepSeconds(3.0); // the flights launched land
    }
}

TEST_F(ResourceFlight, TheOffsetsMoveTheStartThePathsEndAndTheChasesAim) {
    const glm::vec3 spawnOffset(0.0f, 1.0f, 0.0f);
    const glm::vec3 targetOffset(0.0f, 2.0f, 0.0f);
    struct Case {
        const char* name;
        bool runAway; // the target moves at 0.5 s, so that the model has to chase it
    };
    for (const Case c : {Case{"standing target", false}, Case{"moving target", true}}) {
        SCOPED_TRACE(c.name);
        // Puts the target back, as the moving case leaves it at z = 6.
        to.SetWorldPosition({10.0f, 0.0f, 0.0f});
        rig.Service().MoveOneResourceAnimation(1, from, to, spawnOffset, targetOffset,
                                               glm::vec3(0.0f), false);
        engine::SceneObject* model = rig.FlyingModel();
        ASSERT_NE(model, nullptr);
        EXPECT_LT(glm::distance(model->GetTransform().WorldPosition(),
                                from.WorldPosition() + spawnOffset),
                  1e-5f)
            << "it starts at the spawn point plus its offset";
        const double start = rig.Now();
        rig.world.StepSeconds(0.5);
        if (c.runAway) {
            to.SetWorldPosition({10.0f, 0.0f, 6.0f});
        }
        while (ScaleOf(*model) == TransferRig::ModelScale && rig.Now() - start < 3.0) {
            rig.world.StepFrames(1);
        }
        const float off =
            glm::distance(model->GetTransform().WorldPosition(), to.WorldPosition() + targetOffset);
        // The check tells the two aims apart: a model that stopped within 0.5 m of the bare target
        // would be at least 1.5 m from the point 2 m above it.
        if (c.runAway) {
            EXPECT_LE(off, 0.5f + 1e-4f) << "it chases the target's position plus the offset";
        } else {
            EXPECT_LT(off, 0.05f) << "the path ends on the target plus its offset";
        }
        // Covers the 0.3 s of shrinking. The air must be empty before the next case, which takes
        // the flying model to be its own.
        rig.world.StepSeconds(0.5);
        ASSERT_EQ(rig.Flying(), 0);
    }
}

} // namespace
} // namespace game_tests
