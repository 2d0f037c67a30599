// The attack states' shared work: the clip's moments reach the handlers of the same name only
// while the work is on, and a run whose first step ends (or restarts) its state keeps no routine.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "game/foundation/sensing/AttackStateWork.h"
#include "game/player/animation/AnimCatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game_tests {
namespace {

// Stands for an attack state: notes every moment it hears.
struct Listener {
    // Handlers append in call order, so a test can compare both which moments arrived and their
    // sequence in one check.
    std::vector<std::string> heard;
    void OnMelleeAttackStartEvent() { heard.push_back("melee start"); }
    void OnMelleeAttackEvent() { heard.push_back("melee hit"); }
    void OnMelleeAttackEndEvent() { heard.push_back("melee end"); }
    void OnRangeAttackStartEvent() { heard.push_back("range start"); }
    void OnRangeAttackEvent() { heard.push_back("shot"); }
    void OnAttackSoundEvent() { heard.push_back("sound"); }
};

// Raises all six moments whatever clip is being heard. A handler hooked up for the wrong clip
// would therefore show as an extra entry in the listener's list, and a missing one as a gap.
void RaiseAll(AnimCatcher& catcher) {
    catcher.OnMelleeAttackStartEventInvoke();
    catcher.OnMelleeAttackEventInvoke();
    catcher.OnMelleeAttackEndEventInvoke();
    catcher.OnRangeAttackStartEventInvoke();
    catcher.OnRangeAttackEventInvoke();
    catcher.OnAttackSoundEventInvoke();
}

TEST(AttackStateWork, EachClipHearsItsOwnMomentsUntilStopped) {
    GameTestWorld world;
    // One catcher serves both cases, so a melee handler left behind after the stop would still be
    // hooked up when the ranged case raises its moments.
    auto& catcher = engine::SceneObject::Create("Model").Add<AnimCatcher>();
    struct Case {
        const char* name;
        bool melee;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"melee", true, {"melee start", "melee hit", "melee end", "sound"}},
        {"ranged", false, {"range start", "shot", "sound"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The listener is declared before the work, so it is destroyed after it and outlives any
        // hook the work still holds.
        Listener state;
        AttackStateWork work;
        if (c.melee) {
            work.HearMelleeClip(&catcher, state);
        } else {
            work.HearRangeClip(&catcher, state);
        }
        EXPECT_TRUE(work.IsHearing());
        RaiseAll(catcher);
        EXPECT_EQ(state.heard, c.heard);
        work.Stop();
        EXPECT_FALSE(work.IsHearing());
        RaiseAll(catcher);
        // The list still holds the entries of the first raise and is not cleared. Equality here
        // means that the second raise appended nothing.
        EXPECT_EQ(state.heard, c.heard) << "nothing after the stop";
    }
    Listener deaf;
    AttackStateWork none;
    none.HearMelleeClip(nullptr, deaf);
    EXPECT_FALSE(none.IsHearing()) << "no relay, nothing heard";
}

TEST(AttackStateWork, ARunOvertakenInItsFirstStepKeepsNoRoutine) {
    GameTestWorld world;
    enum class FirstStep { Nothing, Stops, RunsAgain };
    struct Case {
        const char* name;
        FirstStep first;
        int outerTicks; // steps of the first routine after three frames
    };
    const Case cases[] = {
        {"a plain run goes on until stopped", FirstStep::Nothing, 4},
        {"stopped in its first step", FirstStep::Stops, 1},
        {"run again in its first step", FirstStep::RunsAgain, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttackStateWork work;
        int outer = 0;
        int inner = 0;
        // A routine that does not return when its state is ended: only the stop ends it.
        auto ticking = [](int& ticks, auto onFirst) -> engine::Routine {
            // The callback comes before the count. A routine that is stopped inside it still runs
            // on to its first wait, which is why the overtaken cases expect 1 and not 0.
            onFirst();
            while (true) {
                ++ticks;
                co_await engine::NextFrame{};
            }
        };
        // The first step runs before any frame does: the plain case counts 1 here and 3 more in
        // the frames below, 4 in all.
        work.Run(ticking(outer, [&] {
            if (c.first == FirstStep::Stops) {
                work.Stop();
            } else if (c.first == FirstStep::RunsAgain) {
                work.Stop();
                // This run is nested inside the outer one. When it returns, the outer call still
                // has to finish, and it must not store its own routine over the newer one.
                work.Run(ticking(inner, [] {}));
            }
        }));
        world.StepFrames(3);
        EXPECT_EQ(outer, c.outerTicks);
        work.Stop();
        // Taken after the stop, so two further frames must leave it unchanged. Had the outer
        // routine been kept instead, the stop would miss the inner one and the count would go on.
        const int innerAtStop = inner;
        world.StepFrames(2);
        EXPECT_EQ(inner, innerAtStop) << "the newest run is the one kept, and stopped";
        if (c.first == FirstStep::RunsAgain) {
            // Same sum as for a plain run: one step at once and one in each of three frames.
            EXPECT_EQ(innerAtStop, 4);
        }
    }
}

} // namespace
} // namespace game_tests
