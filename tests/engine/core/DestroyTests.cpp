// Deferred destruction and weak references.

#include "tests/engine/core/CoreTestSupport.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// Pins down when destroyed objects and components really go, and what Ref handles, events and
// callbacks see meanwhile. Destroy only marks its target; the next engine step removes it, or a
// later one when a delay is given. So the tests act, step, and then read the handles, the journal
// or the handler count. Recorder components write into the journal, which makes the order of
// callbacks comparable as a plain list.
class Destruction : public ::testing::Test {
protected:
    Journal journal; // outlives the engine, whose shutdown still writes to it
    Engine engine;
};

TEST_F(Destruction, RefReadsNullOnlyAfterTheFrameEndsAndChildrenGoWithTheirParent) {
    SceneObject& parent = SceneObject::Create("parent");
    AddRecorder(parent, journal, "p");
    SceneObject& child = SceneObject::Create("child", &parent.GetTransform());
    Recorder& childRecorder = AddRecorder(child, journal, "c");
    Ref<SceneObject> parentRef = parent;
    Ref<SceneObject> childRef = child;
    Ref<Recorder> recorderRef = childRecorder;
    engine.Step(Frame);
    // Drops the wake, enable and start entries, so that the comparison below sees only the
    // teardown.
    journal.clear();

    Destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    EXPECT_TRUE(parentRef->IsBeingDestroyed());
    engine.Step(Frame);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(recorderRef, nullptr);
    EXPECT_THROW((void)recorderRef->label, MissingObjectError);
    // Both objects are disabled before either is destroyed, and the parent comes first in each
    // pass.
    EXPECT_EQ(journal, (Journal{"p:disabled", "c:disabled", "p:destroyed", "c:destroyed"}));
    EXPECT_EQ(engine.Scenes().ActiveScene()->RootCount(), 0u);
}

TEST_F(Destruction, DelayCountsScaledTime) {
    struct Case {
        float delay;
        int framesAlive; // frames stepped after which it is still alive
    };
    // With frames of 1/60 s, 0.05 s is reached by the third frame, so two frames leave the object
    // alive and one more ends it; 0.1 s likewise takes five and one.
    for (Case c : {Case{0.0f, 0}, Case{0.05f, 2}, Case{0.1f, 5}}) {
        SCOPED_TRACE(c.delay);
        Ref<SceneObject> ref = SceneObject::Create("timed");
        engine.Step(Frame);
        Destroy(*ref.Get(), c.delay);
        engine.StepFrames(c.framesAlive, Frame);
        EXPECT_TRUE(ref) << "too early";
        engine.Step(Frame);
        EXPECT_FALSE(ref) << "too late";
    }
    Ref<SceneObject> paused = SceneObject::Create("paused");
    Destroy(*paused.Get(), 0.1f);
    engine.GetClock().SetTimeScale(0.0f);
    // Thirty frames are 0.5 s of real time, five times the delay, yet no scaled time passes.
    engine.StepFrames(30, Frame);
    EXPECT_TRUE(paused) << "a delayed destroy waits while time is stopped";
}

TEST_F(Destruction, DestroyingAComponentLeavesTheObjectAndTheTransformCannotGoAlone) {
    SceneObject& o = SceneObject::Create("o");
    Recorder& r = AddRecorder(o, journal, "r");
    Ref<Recorder> ref = r;
    engine.Step(Frame);
    Destroy(r);
    engine.Step(Frame);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o.Find<Recorder>(), nullptr);
    // The one component left is the Transform.
    EXPECT_EQ(o.Components().size(), 1u);

    LogCapture log;
    Destroy(o.GetTransform());
    engine.Step(Frame);
    EXPECT_TRUE(o.IsAlive());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Transform"));
}

TEST_F(Destruction, DestroyCallbacksMayDestroyMoreInTheSamePass) {
    struct Chain : Component {
        Ref<SceneObject> next;
        void OnDestroyed() override {
            if (next) {
                // Runs while first is already being torn down; the single step in the test must
                // take second as well.
                Destroy(*next);
            }
        }
    };
    Ref<SceneObject> second = SceneObject::Create("second");
    SceneObject& first = SceneObject::Create("first");
    first.Add<Chain>().next = second;
    engine.Step(Frame);
    Destroy(first);
    engine.Step(Frame);
    EXPECT_FALSE(second);
}

TEST_F(Destruction, EventHandlersOfDestroyedOwnersAreSkippedAndDropped) {
    Event<int> changed;
    SceneObject& owner = SceneObject::Create("owner");
    int calls = 0;
    int unowned = 0;
    changed.Subscribe(owner, [&](int) { ++calls; });
    changed.Subscribe([&](int) { ++unowned; });
    changed.Raise(1);
    Destroy(owner);
    changed.Raise(2); // still alive until the frame ends
    engine.Step(Frame);
    changed.Raise(3);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(unowned, 3);
    // Only the handler without an owner is left.
    EXPECT_EQ(changed.HandlerCount(), 1u);
}

} // namespace
} // namespace engine::testing
