// The floating resource counter: the four ways of showing it, the number changing with one shake
// replacing the other, and hiding it back into the pool.

#include "tests/support/game/CounterRig.h"
#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace game_tests {
namespace {

// Spawns counters from one pooled template, calls their setup or value methods, then steps a
// simulated world and reads text, alpha, position and shake pose at chosen moments. The checks
// rest on elapsed time: half a second to show or hide, at most half a second to shake, and a
// further tenth before a hidden counter is back in the pool. The fixture builds the world before
// the template, and the tests draw their counters from the shared pool. Frame is the slack added
// to a wait so that a tween due exactly at its end has finished.
constexpr double Frame = 1.0 / 60.0;

class ResourceDropCounterTest : public ::testing::Test {
protected:
    ResourceDropCounter& Spawn(glm::vec3 at = glm::vec3(0.0f)) {
        return engine::ObjectPool::Shared().Spawn(counterTemplate, at, glm::quat(1, 0, 0, 0));
    }
    // Reads scale and rotation but not position, so a counter that is still rising can count as at
    // rest. The angle is in radians: 1e-3 is about 0.06 degrees.
    static bool AtRest(const ResourceDropCounter& counter) {
        const engine::Transform& shaken = counter.text->GetTransform();
        const glm::vec3 scale = shaken.LocalScale();
        const float turn = glm::angle(shaken.LocalRotation());
        return std::abs(scale.x - 1.0f) < 1e-4f && std::abs(scale.y - 1.0f) < 1e-4f &&
               std::abs(scale.z - 1.0f) < 1e-4f && turn < 1e-3f;
    }

    // Must stay above counterTemplate: members are initialised in declaration order, and the
    // template's initialiser calls world.Engine().
    GameTestWorld world;
    IconCatalogue icons;
    ResourceDropCounter& counterTemplate = MakeCounterTemplate(world.Engine());
};

TEST_F(ResourceDropCounterTest, EverySetupShowsTheTypeAndNumberAndFadesIn) {
    // The two points differ on each axis, so the final position tells whether a case ended at its
    // own place or stayed where it was spawned.
    const glm::vec3 spawnedAt(5.0f, 0.0f, 5.0f);
    const glm::vec3 place(1.0f, 3.0f, 2.0f);
    struct SetupCase {
        const char* name;
        std::function<void(ResourceDropCounter&)> setup;
        const char* text;
        bool placed;
    };
    // The cases share type 2 and value 7, so one set of expectations serves them. Both placeholder
    // spellings are covered: "+{0}" with 7 gives "+7", and "x{}" gives "x7".
    const std::vector<SetupCase> cases = {
        {"type and value", [](ResourceDropCounter& c) { c.Setup(2, 7); }, "7", false},
        {"with a position", [&](ResourceDropCounter& c) { c.Setup(2, place, 7); }, "7", true},
        {"with a format", [](ResourceDropCounter& c) { c.Setup(2, "+{0}", 7); }, "+7", false},
        {"with both", [&](ResourceDropCounter& c) { c.Setup(2, "x{}", place, 7); }, "x7", true},
    };
    for (const SetupCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResourceDropCounter& counter = Spawn(spawnedAt);
        // The two cases without a format argument rely on this one, which turns 7 into a bare "7".
        counter.textFormat = "{0}";
        // Starting from full alpha makes the later zero prove that Setup itself cleared it.
        counter.content->SetAlpha(1.0f);
        c.setup(counter);
        EXPECT_EQ(counter.text->Text(), c.text);
        EXPECT_EQ(counter.visualizeResourseType, 2);
        EXPECT_EQ(counter.value, 7);
        EXPECT_EQ(counter.resourceImage->Sprite(), icons.scrap);
        EXPECT_FLOAT_EQ(counter.content->Alpha(), 0.0f);
        engine::Transform& content = counter.content->GetTransform();
        const glm::vec3 end = c.placed ? place : spawnedAt;
        if (c.placed) {
            // A placed counter starts at y = 3 - 1 = 2 and rises to 3 while it fades in.
            EXPECT_NEAR(content.WorldPosition().y, place.y - 1.0f, 1e-4f) << "one unit below";
        }
        // Half of the half-second fade. The checks ask only for a value strictly between 0 and 1,
        // so they hold whatever the easing.
        world.StepSeconds(0.25);
        EXPECT_GT(counter.content->Alpha(), 0.0f);
        EXPECT_LT(counter.content->Alpha(), 1.0f);
        world.StepSeconds(0.25 + Frame);
        EXPECT_FLOAT_EQ(counter.content->Alpha(), 1.0f);
        EXPECT_NEAR(glm::distance(content.WorldPosition(), end), 0.0f, 1e-4f);
        EXPECT_TRUE(AtRest(counter)) << "showing is no change of the number: no shake";
        // Returned by hand, because nothing in this loop hides the counter.
        engine::ObjectPool::Shared().Despawn(counter.Object());
    }
}

TEST_F(ResourceDropCounterTest, TwoQuickAddsCountOnAndTheSecondShakeReplacesTheFirst) {
    ResourceDropCounter& counter = Spawn();
    counter.Setup(1, "+{0}", 3);
    world.StepSeconds(0.5 + Frame);

    counter.AddValue(1);
    EXPECT_EQ(counter.text->Text(), "+4");
    // AddValue puts a new sequence into the counter's field, so this copy is what lets the test
    // ask about the first shake afterwards.
    const engine::Sequence first = counter.shakeSequence;
    world.StepSeconds(0.2);
    ASSERT_FALSE(AtRest(counter)) << "the first shake is under way";
    counter.AddValue(1);
    EXPECT_EQ(counter.text->Text(), "+5");
    EXPECT_EQ(counter.value, 5);
    EXPECT_FALSE(first.IsActive()) << "replaced, not stacked";
    EXPECT_TRUE(counter.shakeSequence.IsActive());

    // A second shake started from the first one's shaken pose would end there, not at rest.
    world.StepSeconds(0.5 + 2 * Frame);
    EXPECT_FALSE(counter.shakeSequence.IsActive());
    EXPECT_TRUE(AtRest(counter));

    counter.isShakeEnabled = false;
    // UpdateValue sets the number outright where AddValue adds to it: from 5 the text becomes
    // "+40", not "+45". The format given to Setup still applies.
    counter.UpdateValue(40);
    EXPECT_EQ(counter.text->Text(), "+40");
    world.StepFrames(5);
    EXPECT_TRUE(AtRest(counter)) << "no shake when shaking is off";
}

TEST_F(ResourceDropCounterTest, HideFadesOutRisingAndGoesBackToThePoolATenthLater) {
    ResourceDropCounter& counter = Spawn(glm::vec3(0.0f, 2.0f, 0.0f));
    counter.Setup(1, 12);
    world.StepSeconds(0.5 + Frame);
    counter.AddValue(3); // a shake still running when the counter goes
    counter.Hide();
    world.StepSeconds(0.25);
    EXPECT_TRUE(counter.Object().IsActiveSelf());
    EXPECT_LT(counter.content->Alpha(), 1.0f);
    // Now 0.5 s and two frames after Hide: past the fade, but short of the 0.6 s at which the pool
    // gets the counter back. The object is already inactive while the pool still counts it as
    // spawned.
    world.StepSeconds(0.25 + 2 * Frame);
    EXPECT_FLOAT_EQ(counter.content->Alpha(), 0.0f);
    EXPECT_NEAR(counter.content->GetTransform().WorldPosition().y, 3.0f, 1e-4f) << "risen 1";
    EXPECT_FALSE(counter.Object().IsActiveSelf());
    EXPECT_EQ(engine::ObjectPool::Shared().SpawnedCount(counterTemplate.Object()), 1)
        << "still out for the tenth of a second";
    world.StepSeconds(0.1 + Frame);
    EXPECT_EQ(engine::ObjectPool::Shared().SpawnedCount(counterTemplate.Object()), 0);
    EXPECT_EQ(engine::ObjectPool::Shared().FreeCount(counterTemplate.Object()), 1);

    // The next use starts afresh from where the pool places it.
    ResourceDropCounter& again = Spawn(glm::vec3(0.0f, 2.0f, 0.0f));
    // Getting the same object back is what gives the next checks their meaning, since it was left
    // at alpha 0, one unit too high and with a shake cut short.
    EXPECT_EQ(&again, &counter);
    again.Setup(2, "+{0}", 1);
    EXPECT_EQ(again.text->Text(), "+1");
    world.StepSeconds(0.5 + Frame);
    EXPECT_FLOAT_EQ(again.content->Alpha(), 1.0f);
    EXPECT_NEAR(again.content->GetTransform().WorldPosition().y, 2.0f, 1e-4f);
}

} // namespace
} // namespace game_tests
