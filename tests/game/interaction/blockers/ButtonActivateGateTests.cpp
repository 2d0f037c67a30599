// The gate indicator: the clamped count of activations, the parts grown or shrunk to match, and
// the metal sound of an activation only.

#include "tests/support/game/AudioTestRig.h"
#include "tests/support/game/GameTestWorld.h"

#include "engine/audio/AudioLog.h"
#include "engine/core/SceneObject.h"
#include "game/interaction/blockers/ButtonActivateGate.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace game_tests {
namespace {

// The two scales differ in y alone, 2.0 against 0.2, so y is the axis to read when a part is
// caught in between.
constexpr glm::vec3 On{1.0f, 2.0f, 1.0f};
constexpr glm::vec3 Off{1.0f, 0.2f, 1.0f};

class ButtonActivateGateTest : public ::testing::Test {
protected:
    // Builds a gate with three shrunk parts, which matches its count of zero. The parts go into
    // the gate and the fixture in the same order, so character i of Parts() stands for part i.
    ButtonActivateGateTest() {
        // The audio log is shared by all tests, so it is cleared before and after each one.
        // Otherwise the sound counts would include earlier tests.
        engine::AudioLog::Clear();
        rig.Add(AudioKey::Interactions_Metal_Obstacle, 0.3f, false, 1.0f);
        rig.Start();
        world.StepFrames(1);
        engine::SceneObject& root = engine::SceneObject::Create("Indicator");
        // Away from the origin, so the position of the recorded sound can be told from a default
        // one.
        root.GetTransform().SetWorldPosition({5.0f, 0.0f, -1.0f});
        gate = &root.Add<ButtonActivateGate>();
        for (int i = 0; i < 3; ++i) {
            engine::Transform& part =
                engine::SceneObject::Create("Part" + std::to_string(i), &root.GetTransform())
                    .GetTransform();
            part.SetLocalScale(Off);
            parts.push_back(&part);
            gate->blockParts.emplace_back(&part);
        }
        gate->activateScale = On;
        gate->deactivateScale = Off;
    }
    ~ButtonActivateGateTest() override { engine::AudioLog::Clear(); }

    // "1" per grown part, "0" per shrunk one, "?" for one between (a tween's last step may land
    // a rounding step off its end value).
    std::string Parts() const {
        std::string shown;
        for (const engine::Transform* part : parts) {
            const glm::vec3 scale = part->LocalScale();
            shown += Near(scale, On) ? '1' : Near(scale, Off) ? '0' : '?';
        }
        return shown;
    }
    static bool Near(glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-5f; }
    static std::size_t MetalSounds() {
        return engine::AudioLog::Count(EnumName(AudioKey::Interactions_Metal_Obstacle));
    }

    // Declared before the audio rig, so the world is built first and destroyed after it.
    GameTestWorld world;
    audio_tests::AudioTestRig rig;
    ButtonActivateGate* gate = nullptr;
    std::vector<engine::Transform*> parts;
};

// The steps build on each other: each starts from the count and the sounds the one before left, so
// a row cannot be moved or dropped alone. From 2, activating 5 stops at 3. From 0, taking 1 away
// stays at 0.
TEST_F(ButtonActivateGateTest, TheCountStaysWithinTheNumberOfPartsAndOnlyActivationsSound) {
    struct Step {
        bool activate;
        int count;
        int expected;
        const char* shown;
        std::size_t sounds; // metal sounds so far
    };
    const std::vector<Step> steps = {
        {true, 2, 2, "110", 1},        //
        {true, 5, 3, "111", 2},        // more than the parts left
        {false, 1, 2, "110", 2},       // silent
        {false, 10, 0, "000", 2},      // below zero
        {false, 1, 0, "000", 2},       //
        {true, 1, 1, "100", 3},        //
        {true, INT_MAX, 3, "111", 4},  // no wrap past the int range
        {false, INT_MAX, 0, "000", 4}, //
        {true, 0, 0, "000", 5},        // an activation sounds even when nothing changes
    };
    for (const Step& s : steps) {
        if (s.activate) {
            gate->Activate(s.count);
        } else {
            gate->DeActivate(s.count);
        }
        // Just over the half second a part needs, so no part is still moving when it is read.
        world.StepSeconds(0.55);
        EXPECT_EQ(gate->CurActivateCount(), s.expected) << s.activate << " " << s.count;
        EXPECT_EQ(Parts(), s.shown) << s.activate << " " << s.count;
        EXPECT_EQ(MetalSounds(), s.sounds) << s.activate << " " << s.count;
    }
    // Ends the test if nothing was played, since back() on an empty list is undefined.
    ASSERT_FALSE(engine::AudioLog::Played().empty());
    EXPECT_EQ(engine::AudioLog::Played().back().position, glm::vec3(5.0f, 0.0f, -1.0f));
}

// Reverses a part halfway through its growth. The new tween has to begin at the current scale, and
// the frame after the reversal must lie close to the scale read before it.
TEST_F(ButtonActivateGateTest, APartTakesHalfASecondAndTurnsBackFromWhereItIs) {
    gate->Activate(1);
    world.StepSeconds(0.25);
    EXPECT_EQ(Parts(), "?00");
    const float midway = parts[0]->LocalScale().y;
    gate->DeActivate(1);
    world.StepFrames(1);
    EXPECT_LT(std::abs(parts[0]->LocalScale().y - midway), 0.1f)
        << "the running growth is stopped, not jumped to its end";
    // A full half second again: the way back takes the whole duration even though the part had
    // covered only some of the distance.
    world.StepSeconds(0.5);
    EXPECT_EQ(Parts(), "000");
}

TEST_F(ButtonActivateGateTest, AMissingPartIsSkipped) {
    // The gate's list is now part 0, a gap, part 1 and part 2, while the fixture's own list still
    // has three. Activating 2 covers part 0 and the gap, so part 1 stays shrunk.
    gate->blockParts.insert(gate->blockParts.begin() + 1, engine::Ref<engine::Transform>());
    gate->Activate(2);
    world.StepSeconds(0.55);
    EXPECT_EQ(gate->CurActivateCount(), 2);
    EXPECT_EQ(Parts(), "100") << "the gap counts as a part";
}

} // namespace
} // namespace game_tests
