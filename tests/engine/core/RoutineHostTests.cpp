// Routines as components use them: started on a component, stopped by deactivation, hosted by the
// persistent host across scene loads, and waiting in scaled or real time.

#include "tests/engine/core/CoreTestSupport.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// Checks how long routines live and when they resume once a component has started them.
// StartRoutine takes the coroutine and runs it to its first wait; engine steps then resume it
// according to what it awaits. Ticker supplies an endless routine that counts frames, so in the
// tests that use it the routine ends only through its host. The fixture's engine holds the clock,
// whose time scale tells the two kinds of timed wait apart, and the persistent host, which lives
// on when a scene is replaced.
struct Ticker : Component {
    int ticks = 0;
    std::vector<std::string>* steps = nullptr;

    Routine CountFrames() {
        if (steps != nullptr) {
            steps->push_back("first step");
        }
        while (true) {
            co_await NextFrame{};
            ++ticks;
        }
    }
};

class Routines : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(Routines, FirstStepRunsInsideTheStartCall) {
    Ticker& t = SceneObject::Create("t").Add<Ticker>();
    std::vector<std::string> steps;
    t.steps = &steps;
    RoutineHandle handle = t.StartRoutine(t.CountFrames());
    steps.push_back("after start");
    EXPECT_EQ(steps, (std::vector<std::string>{"first step", "after start"}));
    EXPECT_TRUE(handle.IsRunning());
}

TEST_F(Routines, DeactivationStopsRoutinesForGoodAndInactiveObjectsRefuseNewOnes) {
    SceneObject& o = SceneObject::Create("o");
    Ticker& t = o.Add<Ticker>();
    RoutineHandle handle = t.StartRoutine(t.CountFrames());
    engine.StepFrames(3, Frame);
    // One resume per step: the start call itself only reached the first wait.
    EXPECT_EQ(t.ticks, 3);
    o.SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    o.SetActive(true);
    engine.StepFrames(3, Frame);
    EXPECT_EQ(t.ticks, 3) << "stopped routines do not resume on reactivation";

    LogCapture log;
    o.SetActive(false);
    // A refused start gives a null handle and a logged error, not an exception.
    RoutineHandle refused = t.StartRoutine(t.CountFrames());
    EXPECT_TRUE(refused.IsNull());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not active"));
}

TEST_F(Routines, DisablingOnlyTheComponentKeepsItsRoutines) {
    Ticker& t = SceneObject::Create("o").Add<Ticker>();
    t.StartRoutine(t.CountFrames());
    // Unlike SetActive(false), this leaves the object active, and routines depend on the object.
    t.SetEnabled(false);
    engine.StepFrames(2, Frame);
    EXPECT_EQ(t.ticks, 2);
}

TEST_F(Routines, DestroyingTheHostEndsItsRoutines) {
    SceneObject& o = SceneObject::Create("o");
    Ticker& t = o.Add<Ticker>();
    RoutineHandle handle = t.StartRoutine(t.CountFrames());
    Destroy(o);
    engine.Step(Frame);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(engine.Routines().ActiveCount(), 0u);
}

TEST_F(Routines, PersistentHostSurvivesUnloadingTheSceneOfTheCaller) {
    auto source = std::make_shared<CodeSceneSource>();
    // A Ref, because the component is gone once scene B replaces A and a plain pointer could not
    // tell.
    Ref<Ticker> caller;
    source->Add(0, "A", [&] {
        SceneObject& o = World::Current().CreateDetached("caller", nullptr);
        // Filled when Load("A") runs the builder, not when the source is set up.
        caller = o.Add<Ticker>();
        return std::vector<SceneObject*>{&o};
    });
    source->Add(1, "B", [] { return std::vector<SceneObject*>{}; });
    engine.Scenes().SetSource(source);
    engine.Scenes().Load("A");

    int hosted = 0;
    // A lambda coroutine reaches its captures through the lambda object, so count must stay in
    // scope for as long as the routine can resume.
    auto count = [&]() -> Routine {
        while (true) {
            co_await NextFrame{};
            ++hosted;
        }
    };
    RoutineHandle onHost = engine.PersistentHost().StartRoutine(count());
    RoutineHandle onCaller = caller->StartRoutine(caller->CountFrames());
    engine.Scenes().Load("B");
    EXPECT_FALSE(caller);
    EXPECT_FALSE(onCaller.IsRunning());
    engine.StepFrames(4, Frame);
    EXPECT_TRUE(onHost.IsRunning());
    EXPECT_EQ(hosted, 4);
    EXPECT_EQ(engine.PersistentHost().Object().GetScene(), &engine.Scenes().KeptScene());
}

TEST_F(Routines, ScaledWaitsStopWithTimeWhileRealWaitsGoOn) {
    Ticker& t = SceneObject::Create("o").Add<Ticker>();
    bool scaledDone = false;
    bool realDone = false;
    auto scaled = [&]() -> Routine {
        co_await WaitSeconds{0.1f};
        scaledDone = true;
    };
    auto real = [&]() -> Routine {
        co_await WaitRealSeconds{0.1f};
        realDone = true;
    };
    t.StartRoutine(scaled());
    t.StartRoutine(real());
    // Stopped before the first step, so the scaled wait starts with nothing counted.
    engine.GetClock().SetTimeScale(0.0f);
    engine.StepFrames(6, Frame);
    EXPECT_TRUE(realDone) << "0.1 s of real time is six frames of 1/60 s";
    EXPECT_FALSE(scaledDone);
    engine.StepFrames(60, Frame);
    EXPECT_FALSE(scaledDone);
    engine.GetClock().SetTimeScale(1.0f);
    // Five frames make about 0.083 s of scaled time, short of 0.1 s; the sixth completes it. The
    // 66 frames before count for nothing.
    engine.StepFrames(5, Frame);
    EXPECT_FALSE(scaledDone);
    engine.Step(Frame);
    EXPECT_TRUE(scaledDone);
}

TEST_F(Routines, EndOfFrameRunsAfterAfterUpdateAndPhysicsWaitsAfterTheStep) {
    struct Order : Component {
        std::vector<std::string> seen;
        void OnAfterUpdate() override { seen.push_back("after"); }
        void OnPhysicsStep() override { seen.push_back("physics"); }
        void OnUpdate() override { seen.push_back("update"); }
        Routine WaitEnd() {
            co_await EndOfFrame{};
            seen.push_back("end of frame");
        }
        Routine WaitPhysics() {
            co_await NextPhysicsStep{};
            seen.push_back("after physics");
        }
    };
    Order& o = SceneObject::Create("o").Add<Order>();
    engine.Step(Frame); // starts it
    o.seen.clear();
    o.StartRoutine(o.WaitEnd());
    o.StartRoutine(o.WaitPhysics());
    // A frame of 0.02 s brings exactly one physics step, as the single "physics" entry shows. The
    // waits were started in the opposite order, so the list follows the phases of the frame and
    // not the order of starting.
    engine.Step(0.02);
    EXPECT_EQ(o.seen, (std::vector<std::string>{"physics", "after physics", "update", "after",
                                                "end of frame"}));
}

} // namespace
} // namespace engine::testing
