// Single tweens: easing, timing, loops, callbacks, kill and complete, targets, routines and the
// manager's lifetime.

#include "tests/engine/tween/TweenTestSupport.h"

#include "engine/core/Log.h"

namespace engine::testing {
namespace {

// Drives tweens through an engine stepped by hand and compares the written values, callback counts
// and handle state with figures worked out from the elapsed time. A test makes a tween, advances
// the engine with Frames, then reads the Probe or the Tween handle, because creating a tween
// writes nothing until a frame runs. Setters and callbacks reach locals by reference or raw
// pointer, and those locals go before the fixture's engine does, so no frame may run once they are
// gone. The last two tests do without the fixture, since they need control over when an engine
// exists.
class Tweening : public TweenFixture {};

// No SetEase here, unlike Linear. Half-way, out-quad gives 1 - (1 - 0.5)^2 = 0.75, so 7.5 of 10; a
// linear default would give 5.
TEST_F(Tweening, DefaultEasingIsOutQuad) {
    Probe probe;
    Tween tween = Tweens::Value<float>(probe.Getter(), probe.Setter(), 10.0f, 1.0f);
    EXPECT_EQ(probe.writes, 0) << "first stepped in the next frame";
    Frames(1, 0.5);
    EXPECT_NEAR(probe.value, 7.5f, 1e-5f);
    Frames(1, 0.5);
    EXPECT_FLOAT_EQ(probe.value, 10.0f);
    EXPECT_TRUE(tween.IsCompleted());
}

TEST_F(Tweening, ChosenEasingAndCurveApply) {
    Probe a;
    Probe b;
    Tweens::Value<float>(a.Getter(), a.Setter(), 8.0f, 1.0f).SetEase(Ease::InCubic);
    // The curve is a list of time and progress points joined by straight lines. At 0.25 it is
    // half-way up the first line, so progress is 0.5 and the value 4; InCubic at the same moment
    // gives 0.25^3 = 1/64 of 8.
    Tweens::Value<float>(b.Getter(), b.Setter(), 8.0f, 1.0f)
        .SetEase(EaseCurve::Lines({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}}));
    Frames(1, 0.25);
    EXPECT_NEAR(a.value, 8.0f / 64.0f, 1e-5f);
    EXPECT_NEAR(b.value, 4.0f, 1e-5f);
}

TEST_F(Tweening, VectorColourAndRotationValues) {
    glm::vec2 point{0.0f, 0.0f};
    Color colour{1.0f, 1.0f, 1.0f, 1.0f};
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    Tweens::Value<glm::vec2>([&] { return point; }, [&](const glm::vec2& v) { point = v; },
                             glm::vec2(4.0f, -2.0f), 1.0f)
        .SetEase(Ease::Linear);
    Tweens::Value<Color>([&] { return colour; }, [&](const Color& c) { colour = c; },
                         Color{0.0f, 0.5f, 1.0f, 0.0f}, 1.0f)
        .SetEase(Ease::Linear);
    // Between is given both ends and a setter but no getter, so turn is only written. The other
    // two tweens read their start through the getter.
    Tween rotation = Tweens::Between<glm::quat>(
                         glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                         glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)),
                         [&](const glm::quat& q) { turn = q; }, 1.0f)
                         .SetEase(Ease::Linear);
    // Two quarters make half of each one-second tween: the point is at half of (4, -2), green
    // half-way from 1 to 0.5, and the turn at 45 of its 90 degrees.
    Frames(2, 0.25);
    EXPECT_NEAR(point.x, 2.0f, 1e-5f);
    EXPECT_NEAR(point.y, -1.0f, 1e-5f);
    EXPECT_NEAR(colour.g, 0.75f, 1e-5f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-5f) << "alpha fades too";
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 45.0f, 1e-3f);
    Frames(2, 0.25);
    // Compared exactly, not within a tolerance: the last step has to land on the end value itself,
    // without rounding left over from the interpolation.
    EXPECT_EQ(colour, (Color{0.0f, 0.5f, 1.0f, 0.0f}));
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 90.0f, 1e-3f);
    EXPECT_TRUE(rotation.IsCompleted());
}

// One way of ending a tween, with the value it must leave behind and how often OnComplete must
// have run by then.
struct StopCase {
    const char* name;
    int action; // 0 natural end, 1 kill, 2 kill completing, 3 Complete()
    float value;
    int completes;
};

TEST_F(Tweening, CompletionCallbacksOnlyOnNaturalEndOrCompleting) {
    const StopCase cases[] = {
        {"natural end", 0, 4.0f, 1},
        {"kill", 1, 1.0f, 0},
        {"kill completing", 2, 4.0f, 1},
        {"complete", 3, 4.0f, 1},
    };
    for (const StopCase& c : cases) {
        // Probe, counters and order are new for each case while the engine carries on, so the
        // tween has to be over before the iteration ends; a live one would write to a dead probe
        // in the next case.
        Probe probe;
        int completes = 0;
        int kills = 0;
        std::vector<std::string> order;
        Tween tween = Linear(probe, 4.0f, 1.0f)
                          .OnComplete([&] {
                              ++completes;
                              order.push_back("complete");
                          })
                          .OnKill([&] {
                              ++kills;
                              order.push_back("kill");
                          });
        // Every case is stopped from the same place: a quarter of the way to 4, so the value is 1.
        // That is the value the plain kill must keep.
        Frames(1, 0.25);
        switch (c.action) {
        case 0:
            // With the quarter already played this reaches 1.25 seconds, past the one-second
            // duration, so the tween ends by itself.
            Frames(4, 0.25);
            break;
        case 1:
            tween.Kill();
            break;
        case 2:
            tween.Kill(true);
            break;
        case 3:
            tween.Complete();
            break;
        }
        // Spare frames after the stop: a tween that was still being stepped would move the value
        // or repeat a callback here.
        Frames(2, 0.25);
        EXPECT_FLOAT_EQ(probe.value, c.value) << c.name;
        EXPECT_EQ(completes, c.completes) << c.name;
        EXPECT_EQ(kills, 1) << c.name;
        EXPECT_EQ(order.back(), "kill") << c.name << ": OnKill runs last";
        EXPECT_FALSE(tween.IsActive()) << c.name;
        EXPECT_EQ(tween.IsCompleted(), c.completes == 1) << c.name;
        // A completing kill is the strongest check on a dead handle, since it would raise
        // completes if it were still obeyed.
        tween.Kill(true);
        EXPECT_EQ(completes, c.completes) << c.name << ": a stopped tween ignores kills";
    }
}

// A callback that stops its own tween re-enters it in the middle of a step. Whichever callback
// does so, OnKill must run once and OnComplete at most once.
TEST_F(Tweening, StoppingFromItsOwnCallbacksStopsOnce) {
    struct Case {
        const char* name;
        bool fromUpdate;
        bool completing;
        int completes;
    };
    // The first case shows the order within a step: OnUpdate sees the end value before completion
    // is handled, so a plain kill there still prevents OnComplete. In the second the kill itself
    // completes, and the natural end must not complete again.
    const Case cases[] = {{"update kills", true, false, 0},
                          {"update completes", true, true, 1},
                          {"complete kills", false, false, 1}};
    for (const Case& c : cases) {
        Probe probe;
        int completes = 0;
        int kills = 0;
        Tween tween = Linear(probe, 1.0f, 0.5f);
        // Callbacks are added in separate statements because they capture tween by reference and
        // call it, so the handle has to be initialised first.
        tween.OnKill([&] { ++kills; });
        tween.OnComplete([&, c] {
            ++completes;
            if (!c.fromUpdate) {
                tween.Kill(c.completing);
            }
        });
        tween.OnUpdate([&, c] {
            // True from the second frame on, when 2 x 0.25 uses up the half second. The third
            // frame shows that nothing runs after the stop.
            if (c.fromUpdate && probe.value >= 1.0f) {
                tween.Kill(c.completing);
            }
        });
        Frames(3, 0.25);
        EXPECT_EQ(completes, c.completes) << c.name;
        EXPECT_EQ(kills, 1) << c.name;
        EXPECT_FALSE(tween.IsActive()) << c.name;
    }
}

TEST_F(Tweening, RealTimeTweenRunsWhileTheGameIsPaused) {
    Probe scaled;
    Probe real;
    Linear(scaled, 1.0f, 1.0f);
    Linear(real, 1.0f, 1.0f).SetRealTime();
    // The scale applies to the engine's clock, so the tween on the default clock stands still
    // while the real-time one still gets the full 0.25 of each frame.
    engine.GetClock().SetTimeScale(0.0f);
    Frames(2, 0.25);
    EXPECT_FLOAT_EQ(scaled.value, 0.0f);
    EXPECT_NEAR(real.value, 0.5f, 1e-6f);
    engine.GetClock().SetTimeScale(2.0f);
    // At scale 2 this frame is worth 0.5 to the scaled tween, taking it from 0 to 0.5, and 0.25 to
    // the real one, from 0.5 to 0.75.
    Frames(1, 0.25);
    EXPECT_NEAR(scaled.value, 0.5f, 1e-6f) << "scaled delta doubled";
    EXPECT_NEAR(real.value, 0.75f, 1e-6f);
}

// A tween from 0 to 1 with one-second passes, read in the middle of its second pass and again once
// all its passes are over.
struct LoopCase {
    LoopMode mode;
    int loops;
    float atOneAndHalf;
    float atEnd;
};

TEST_F(Tweening, LoopModes) {
    // At 1.5 seconds Restart is half-way up again and Yoyo half-way back, both 0.5; Incremental
    // adds the finished pass, 1 + 0.5. Yoyo ends where it started after an even number of passes
    // and at the end value after an odd one.
    const LoopCase cases[] = {
        {LoopMode::Restart, 2, 0.5f, 1.0f},
        {LoopMode::Yoyo, 2, 0.5f, 0.0f},
        {LoopMode::Yoyo, 3, 0.5f, 1.0f},
        {LoopMode::Incremental, 3, 1.5f, 3.0f},
    };
    for (const LoopCase& c : cases) {
        Probe probe;
        Tween tween = Linear(probe, 1.0f, 1.0f).SetLoops(c.loops, c.mode);
        Frames(6, 0.25);
        EXPECT_NEAR(probe.value, c.atOneAndHalf, 1e-5f) << static_cast<int>(c.mode);
        // One more second per loop on top of the 1.5 already played, so the total of c.loops
        // seconds is passed in every case.
        Frames(4 * c.loops, 0.25);
        EXPECT_NEAR(probe.value, c.atEnd, 1e-5f) << static_cast<int>(c.mode);
        EXPECT_EQ(tween.CompletedLoops(), c.loops);
        EXPECT_FALSE(tween.IsActive());
    }
}

TEST_F(Tweening, EndlessIncrementalLoopsKeepAdding) {
    Probe probe;
    // A loop count of -1 never runs out.
    Tween tween = Linear(probe, 2.0f, 0.5f).SetLoops(-1, LoopMode::Incremental);
    // Ten seconds hold twenty half-second passes, each adding 2, which makes 40. Complete then
    // plays out the pass that has just begun, giving 42 instead of looking for an end that does
    // not exist.
    Frames(40, 0.25);
    EXPECT_NEAR(probe.value, 40.0f, 1e-4f);
    EXPECT_TRUE(tween.IsPlaying());
    tween.Complete();
    EXPECT_NEAR(probe.value, 42.0f, 1e-4f) << "completing an endless tween ends the running pass";
}

TEST_F(Tweening, DelayReadsTheStartValueWhenItEnds) {
    Probe probe;
    Tween tween = Linear(probe, 10.0f, 1.0f).SetDelay(0.5f);
    Frames(1, 0.25);
    // While delayed a tween is active but not playing, so IsPlaying alone cannot tell a waiting
    // tween from a finished one.
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    // Changed during the delay. A start value read at creation would give 2.5 at the end of this
    // test, not 7.
    probe.value = 6.0f;
    // The first of these frames uses up the rest of the delay, the second plays 0.25 of the tween.
    Frames(2, 0.25);
    EXPECT_NEAR(probe.value, 7.0f, 1e-5f) << "from 6 to 10, a quarter of the way";
    EXPECT_TRUE(tween.IsPlaying());
}

TEST_F(Tweening, SpeedSetsTheDurationFromTheChange) {
    Probe probe;
    probe.value = 2.0f;
    // The 99 seconds are replaced: the change from 2 to 12 is 10, and at 5 per second that takes 2
    // seconds. The duration is read after a frame, once the start value is known.
    Tween tween = Linear(probe, 12.0f, 99.0f).SetSpeed(5.0f);
    Frames(1, 0.5);
    EXPECT_FLOAT_EQ(tween.Duration(), 2.0f);
    EXPECT_NEAR(probe.value, 4.5f, 1e-5f);
    Frames(3, 0.5);
    EXPECT_FLOAT_EQ(probe.value, 12.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(Tweening, PausedTweenHolds) {
    Probe probe;
    Tween tween = Linear(probe, 1.0f, 1.0f);
    Frames(1, 0.25);
    tween.Pause();
    // Time spent paused is dropped, not caught up: after Play one frame leads from 0.25 to 0.5,
    // where catching up would have reached 1.
    Frames(2, 0.25);
    EXPECT_NEAR(probe.value, 0.25f, 1e-6f);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    Frames(1, 0.25);
    EXPECT_NEAR(probe.value, 0.5f, 1e-6f);
}

TEST_F(Tweening, DelayedCallsUseRealTimeUnlessAskedOtherwise) {
    engine.GetClock().SetTimeScale(0.0f);
    int real = 0;
    int scaled = 0;
    Tweens::After(1.0f, [&] { ++real; });
    Tweens::After(
        1.0f, [&] { ++scaled; }, TweenClock::Scaled);
    // 0.75 seconds, just short of the one-second delay; the next frame reaches it exactly, and
    // that is enough for the call.
    Frames(3, 0.25);
    EXPECT_EQ(real, 0);
    Frames(1, 0.25);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(scaled, 0);
    // Two more seconds show that a delayed call does not repeat, and that the scaled one never
    // comes due while the time scale is 0.
    Frames(8, 0.25);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(scaled, 0);
}

// A component to serve both as a tween target and as the host of a routine that waits for a tween.
struct Owner : Component {
    float value = 0.0f;
    bool resumed = false;

    // Takes the handle by value, so the coroutine holds its own copy across the suspension and
    // does not depend on the caller's variable.
    Routine Await(Tween tween) {
        co_await tween;
        resumed = true;
    }
};

TEST_F(Tweening, DestroyedTargetStopsTheTweenWithoutTouchingIt) {
    SceneObject& object = SceneObject::Create("target");
    Owner& owner = object.Add<Owner>();
    // The lambdas hold a plain pointer that cannot tell whether the owner still exists. Only
    // SetTarget ties the tween to the owner's life.
    Owner* raw = &owner;
    int writes = 0;
    int completes = 0;
    int kills = 0;
    Tween tween = Tweens::Value<float>([raw] { return raw->value; },
                                       [raw, &writes](const float& v) {
                                           raw->value = v; // a use after free if ever called late
                                           ++writes;
                                       },
                                       1.0f, 1.0f)
                      .SetTarget(owner)
                      .OnComplete([&] { ++completes; })
                      .OnKill([&] { ++kills; });
    Frames(1, 0.25);
    EXPECT_EQ(writes, 1);
    // Destruction is deferred, so the object still exists during the next frame and the tween may
    // write to it once more.
    Destroy(object);
    Frames(1, 0.25); // destroyed at the end of this frame, after the tween's step
    EXPECT_EQ(writes, 2);
    Frames(1, 0.25);
    EXPECT_EQ(writes, 2);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    tween.Complete();
    EXPECT_EQ(writes, 2) << "completing cannot reach a destroyed target";
}

// A target can have several tweens; killing by target has to reach both of a's, report how many it
// stopped and leave b's running.
TEST_F(Tweening, KillTargetCountsAndCompletesOnlyThatTarget) {
    SceneObject& a = SceneObject::Create("a");
    SceneObject& b = SceneObject::Create("b");
    Probe p1;
    Probe p2;
    Probe p3;
    int completes = 0;
    Linear(p1, 1.0f, 1.0f).SetTarget(a).OnComplete([&] { ++completes; });
    Linear(p2, 2.0f, 1.0f).SetTarget(a).OnComplete([&] { ++completes; });
    Tween other = Linear(p3, 3.0f, 1.0f).SetTarget(b);
    Frames(1, 0.25);
    EXPECT_EQ(Tweens::KillTarget(a, true), 2);
    EXPECT_FLOAT_EQ(p1.value, 1.0f);
    EXPECT_FLOAT_EQ(p2.value, 2.0f);
    EXPECT_EQ(completes, 2);
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(Tweens::KillTarget(a), 0) << "already stopped";
    EXPECT_EQ(Tweens::KillTarget(b), 1);
    EXPECT_NEAR(p3.value, 0.75f, 1e-6f) << "a plain kill leaves the value where it is";
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(Tweening, RoutineAwaitingATweenResumesAfterCompletionOrKill) {
    Owner& completing = SceneObject::Create("c").Add<Owner>();
    Owner& killed = SceneObject::Create("k").Add<Owner>();
    Probe p1;
    Probe p2;
    Tween first = Linear(p1, 1.0f, 0.5f);
    Tween second = Linear(p2, 1.0f, 10.0f);
    // Both routines are started before any frame and suspend at the co_await, one on a tween that
    // will complete and one on a tween that will be killed.
    completing.StartRoutine(completing.Await(first));
    killed.StartRoutine(killed.Await(second));
    Frames(1, 0.25);
    EXPECT_FALSE(completing.resumed);
    Frames(1, 0.25); // completes in this frame's tween step, after the routines
    EXPECT_FALSE(completing.resumed);
    Frames(1, 0.25);
    EXPECT_TRUE(completing.resumed);
    EXPECT_FALSE(killed.resumed);
    // Killed between two frames, so the next frame's routine step already finds the tween over.
    // Without this a routine waiting on a killed tween would hang for good.
    second.Kill();
    Frames(1, 0.25);
    EXPECT_TRUE(killed.resumed);
}

TEST_F(Tweening, ThrowingCallbackIsLoggedAndTheTweenStillEnds) {
    LogCapture log;
    Probe probe;
    int kills = 0;
    Tween tween =
        Linear(probe, 1.0f, 0.25f).OnComplete([] { throw std::runtime_error("boom"); }).OnKill([&] {
            ++kills;
        });
    Frames(2, 0.25);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(Tweening, TweensMadeInACallbackStartNextFrame) {
    Probe first;
    Probe second;
    // The new tween is added while the manager is in the middle of a step. It must not take part
    // in that step, or it would already stand at 0.5 after the first frame.
    Linear(first, 1.0f, 0.25f).OnComplete([&] { Linear(second, 1.0f, 0.5f); });
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(second.value, 0.0f);
    Frames(1, 0.25);
    EXPECT_NEAR(second.value, 0.5f, 1e-6f);
}

TEST(TweenManager, GoesAwayWithItsEngine) {
    Probe probe;
    Tween left;
    {
        // The inner scope ends the first engine while both the handle and the probe live on.
        Engine first;
        left = Tweens::Value<float>(probe.Getter(), probe.Setter(), 1.0f, 1.0f);
        EXPECT_EQ(Tweens::ActiveCount(), 1u);
    }
    EXPECT_FALSE(left.IsActive()) << "dropped with the engine";
    Engine second;
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    // The second engine runs well past the old tween's duration; with no write at all, nothing was
    // carried over. The tween made next shows that the new engine steps its own.
    second.StepFrames(4, 0.5);
    EXPECT_EQ(probe.writes, 0);
    Tweens::Value<float>(probe.Getter(), probe.Setter(), 1.0f, 1.0f);
    second.Step(0.5);
    EXPECT_EQ(probe.writes, 1);
}

TEST(TweenManager, NullHandleDoesNothing) {
    // A default handle refers to no tween, and no engine exists in this test, so the chained
    // setters, the kill and the queries all have to cope without either.
    Tween none;
    none.SetEase(Ease::InQuad).SetLoops(3).OnComplete([] {});
    none.Kill(true);
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsPlaying());
    EXPECT_EQ(none.Duration(), 0.0f);
}

} // namespace
} // namespace engine::testing
