// The recorded vibration impulses: what is played, when, and nothing while switched off.

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"

#include <gtest/gtest.h>

namespace {

// Checks the list of played impulses, their time stamps and the on/off switch. Haptics keeps its
// list and switch in static state that outlives a test, so the fixture empties the list on both
// sides and switches impulses on again afterwards.
class HapticsTest : public ::testing::Test {
protected:
    HapticsTest() { engine::Haptics::Clear(); }
    ~HapticsTest() override {
        engine::Haptics::Clear();
        engine::Haptics::SetEnabled(true);
    }
};

TEST_F(HapticsTest, KeepsEachImpulseWithItsGameTimeAndLogsIt) {
    engine::Engine engine;
    engine::LogCapture log;
    engine::Haptics::Play(engine::HapticImpulse::Light);
    // 30 frames of 1/60 s move game time to 0.5 s; the first impulse came before any frame and so
    // carries time 0.
    engine.StepFrames(30, 1.0 / 60);
    engine::Haptics::Play(engine::HapticImpulse::Success);

    const auto& played = engine::Haptics::Played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].impulse, engine::HapticImpulse::Light);
    EXPECT_DOUBLE_EQ(played[0].time, 0.0);
    EXPECT_EQ(played[1].impulse, engine::HapticImpulse::Success);
    EXPECT_NEAR(played[1].time, 0.5, 1e-9);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "haptic success at 0.500 s"));
}

TEST_F(HapticsTest, SwitchedOffImpulsesLeaveNoTrace) {
    engine::Haptics::SetEnabled(false);
    engine::Haptics::Play(engine::HapticImpulse::Failure);
    EXPECT_TRUE(engine::Haptics::Played().empty());

    engine::Haptics::SetEnabled(true);
    engine::Haptics::Play(engine::HapticImpulse::Heavy);
    // Exactly one entry: the impulse played while switched off was dropped, not held back for
    // later.
    ASSERT_EQ(engine::Haptics::Played().size(), 1u);
    EXPECT_EQ(engine::Haptics::NameOf(engine::Haptics::Played()[0].impulse), "heavy");
}

} // namespace
