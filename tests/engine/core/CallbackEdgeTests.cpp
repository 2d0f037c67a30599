// Callbacks that change the world while the engine is walking it: components added while being
// disabled, objects made while their scene unloads, destructors that reach the transform, events
// destroyed by their own handlers, and templates mixed with scene objects.

#include "tests/engine/core/CoreTestSupport.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// These tests make callbacks change the objects, scenes, events and hooks that the engine is
// working through at that moment. Small components and lambdas make the change and leave a count,
// a reference or a journal entry behind for the test to check. Activation changes take effect at
// once, while destroys, unloads and hooks need engine.Step, so those tests set everything up, step
// a frame and then look at the result.
struct AddsOnDisable : Component {
    int added = 0;
    void OnDisabled() override {
        for (int i = 0; i < 8; ++i) {
            Object().Add<Recorder>();
        }
        // Counts runs of the callback, not added components, so a walk that visited this component
        // twice would show as 2.
        ++added;
    }
};

struct MakesOnDestroy : Component {
    // Points to a list owned by the test and has to be set before the object is destroyed, since
    // the callback writes through it. The list holds Refs, which read as null once their object is
    // gone.
    std::vector<Ref<SceneObject>>* made = nullptr;
    void OnDestroyed() override { made->push_back(SceneObject::Create("made while unloading")); }
};

// Reads its object's transform from its destructor, which runs when the frame frees the object.
struct TouchesTransformWhenFreed : Component {
    SceneObject* owner = nullptr;
    // Static because the component no longer exists when the test reads the value.
    static inline glm::vec3 lastSeen{0.0f};
    ~TouchesTransformWhenFreed() override {
        if (owner != nullptr) {
            lastSeen = owner->GetTransform().LocalPosition();
        }
    }
};

// Shows how many after-update passes have run, so a test can tell where in the frame a hook was
// called.
struct CountsAfterUpdates : Component {
    int count = 0;
    void OnAfterUpdate() override { ++count; }
};

// Each test gets a new engine, so hooks and their numbering start afresh.
class CallbackEdges : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(CallbackEdges, ComponentsAddedWhileTheirObjectIsDisabledAreSafeAndAsleep) {
    SceneObject& o = SceneObject::Create("o");
    AddsOnDisable& adder = o.Add<AddsOnDisable>();
    o.SetActive(false); // the list grows while the engine walks it
    // The callback ran once although eight components joined the list during the walk.
    EXPECT_EQ(adder.added, 1);
    EXPECT_EQ(o.FindAll<Recorder>().size(), 8u);
    o.SetActive(true);
    // A component added while its object was being disabled is not left asleep: switching the
    // object on again enables it.
    EXPECT_TRUE(o.Find<Recorder>()->IsActiveAndEnabled());
}

TEST_F(CallbackEdges, ObjectsMadeWhileASceneUnloadsDoNotOutliveItInIt) {
    auto source = std::make_shared<CodeSceneSource>();
    std::vector<Ref<SceneObject>> made;
    source->Add(0, "A", [&] {
        // The builder returns a detached object, and loading places it in scene A. Its component
        // must have its list before the unload destroys it.
        SceneObject& o = World::Current().CreateDetached("maker", nullptr);
        o.Add<MakesOnDestroy>().made = &made;
        return std::vector<SceneObject*>{&o};
    });
    source->Add(1, "B", [] { return std::vector<SceneObject*>{}; });
    engine.Scenes().SetSource(source);
    Scene& a = engine.Scenes().Load("A");
    // B is loaded beside A, so a scene remains to receive what is made while A unloads.
    engine.Scenes().Load("B", LoadMode::Additive);
    auto unload = engine.Scenes().UnloadAsync(a);
    engine.Step(Frame);
    ASSERT_TRUE(unload->IsDone());
    ASSERT_EQ(made.size(), 1u);
    // Had the new object joined A, it would have gone with A and this reference would be empty.
    ASSERT_TRUE(made[0]);
    EXPECT_EQ(made[0]->GetScene()->Name(), "B") << "made in the scene that stays";
    EXPECT_TRUE(made[0]->IsActiveInScene());
}

TEST_F(CallbackEdges, AComponentDestructorStillReachesItsTransform) {
    SceneObject& o = SceneObject::Create("o");
    o.GetTransform().SetLocalPosition({1, 2, 3});
    o.Add<TouchesTransformWhenFreed>().owner = &o;
    Destroy(o);
    engine.Step(Frame); // frees the object; ASan catches a transform freed first
    // The position differs from the initial zero, so a match proves that the destructor ran and
    // read the real transform.
    EXPECT_EQ(TouchesTransformWhenFreed::lastSeen, glm::vec3(1, 2, 3));
}

TEST_F(CallbackEdges, AnEventMayBeDestroyedByItsOwnHandler) {
    auto event = std::make_unique<Event<>>();
    SceneObject& gone = SceneObject::Create("gone");
    // This handler belongs to an object that is destroyed before the raise, which leaves the event
    // a dead entry to clear up.
    event->Subscribe(gone, [] {});
    Destroy(gone);
    engine.Step(Frame);
    int calls = 0;
    // This handler has no owner. It counts before the reset, because destroying the event may also
    // free the running lambda and its captures.
    event->Subscribe([&] {
        ++calls;
        event.reset();
    });
    event->Raise(); // drops the dead owner's handler after the event is gone: must not touch it
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event, nullptr);
}

TEST_F(CallbackEdges, TemplatesAndSceneObjectsDoNotParentEachOther) {
    SceneObject& live = SceneObject::Create("live");
    SceneObject& tmpl = World::Current().CreateDetached("template", nullptr);
    LogCapture log;
    // Parenting is refused in both directions, each time with false and one logged error, which
    // makes the two counted below. The live object stays in its scene and the template stays a
    // template.
    EXPECT_FALSE(live.GetTransform().SetParent(&tmpl.GetTransform()));
    EXPECT_FALSE(tmpl.GetTransform().SetParent(&live.GetTransform()));
    EXPECT_TRUE(live.IsActiveInScene());
    EXPECT_TRUE(tmpl.IsTemplate());
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(CallbackEdges, HooksMayAddAndRemoveHooksWhileTheyRun) {
    std::vector<std::string> calls;
    // The ids are declared first because the first hook captures them by reference. "second" gets
    // its value only after that hook is registered, but before the step that runs it.
    int second = 0;
    int self = 0;
    self = engine.AddHook(FramePhase::AfterRoutines, [&] {
        calls.push_back("self");
        engine.RemoveHook(second); // removed before its turn: not called
        engine.RemoveHook(self);   // its own removal waits until the pass ends
        engine.AddHook(FramePhase::AfterRoutines, [&] { calls.push_back("added"); });
    });
    second = engine.AddHook(FramePhase::AfterRoutines, [&] { calls.push_back("second"); });
    engine.Step(Frame);
    // The hook added during this pass does not run in it. The next frame runs only that one, since
    // the other two are gone by then.
    EXPECT_EQ(calls, (std::vector<std::string>{"self"}));
    calls.clear();
    engine.Step(Frame);
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

TEST_F(CallbackEdges, EndOfFrameHooksRunLastAfterTheDeferredDestroys) {
    std::vector<std::string> calls;
    CountsAfterUpdates& late = SceneObject::Create("late").Add<CountsAfterUpdates>();
    Ref<SceneObject> doomed(SceneObject::Create("doomed"));
    // Registered before the AfterRoutines hook on purpose of order: the journal must follow the
    // phases, not the order of registration.
    engine.AddHook(FramePhase::EndOfFrame, [&] {
        calls.push_back("end: " + std::to_string(late.count) + " after-updates, doomed " +
                        (doomed.Get() == nullptr ? "gone" : "there"));
    });
    engine.AddHook(FramePhase::AfterRoutines, [&] {
        calls.push_back("after routines");
        // The object is looked up on each run, so a frame after its destruction would find null
        // and do nothing.
        if (SceneObject* object = doomed.Get()) {
            Destroy(*object);
        }
    });
    engine.Step(Frame);
    EXPECT_EQ(calls, (std::vector<std::string>{"after routines", "end: 1 after-updates, doomed "
                                                                 "gone"}));
}

TEST_F(CallbackEdges, AThrowingHookIsLoggedWithItsSourceAndTheFrameGoesOn) {
    std::vector<std::string> calls;
    engine.AddHook(
        FramePhase::AfterRoutines,
        [&] {
            calls.push_back("sim");
            throw std::runtime_error("solver diverged");
        },
        "simulation");
    engine.AddHook(FramePhase::AfterRoutines, [&] {
        calls.push_back("anonymous");
        // An int carries no message, so the log can only report an unknown type, unlike the
        // runtime_error above whose text is logged.
        throw 3;
    });
    engine.AddHook(FramePhase::AfterRoutines, [&] { calls.push_back("after"); });
    CountsAfterUpdates& late = SceneObject::Create("late").Add<CountsAfterUpdates>();
    LogCapture log;

    ASSERT_NO_THROW(engine.Step(Frame));
    // The second step shows that a hook that threw stays registered and is called again.
    ASSERT_NO_THROW(engine.Step(Frame));

    // Every hook runs every frame, and the frame's later phases still happen.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"sim", "anonymous", "after", "sim", "anonymous", "after"}));
    EXPECT_EQ(late.count, 2);
    const std::vector<std::string> errors = log.Messages(LogLevel::Error);
    // Two throwing hooks over two frames give four errors, and the first two belong to the first
    // frame, in hook order.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("frame hook simulation"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("solver diverged"), std::string::npos) << errors[0];
    // This hook was added without a name, so it is reported by number; it was the second one
    // added.
    EXPECT_NE(errors[1].find("frame hook #2"), std::string::npos) << errors[1];
    EXPECT_NE(errors[1].find("unknown type"), std::string::npos) << errors[1];
}

} // namespace
} // namespace engine::testing
