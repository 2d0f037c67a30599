// Lifecycle order: wake, enabled, start, updates, disabled, destroyed, across scene loads, cloning,
// activation and components added at run time.

#include "tests/engine/core/CoreTestSupport.h"

#include "engine/core/Clone.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// Checks the order of component callbacks by letting Recorder components write entries such as
// "a:wake" into one journal and comparing the whole list. Wake and enable entries appear inside
// the call that creates, loads or activates an object, whereas start waits for an engine step.
// Clearing the journal between phases narrows a comparison to what the last actions caused. Update
// entries are written only when a recorder's noteUpdates is set, while its updates counter runs
// regardless.
class Lifecycle : public ::testing::Test {
protected:
    Journal journal; // outlives the engine, whose shutdown still writes to it
    Engine engine;
};

TEST_F(Lifecycle, SceneLoadWakesEveryObjectBeforeEnablingAnyAndStartsBeforeFirstUpdate) {
    auto source = std::make_shared<CodeSceneSource>();
    source->Add(0, "Main", [&] {
        SceneObject& a = DetachedWithRecorder(journal, "a");
        DetachedWithRecorder(journal, "b", &a.GetTransform());
        SceneObject& c = DetachedWithRecorder(journal, "c");
        // c is switched off before the scene gets it, so it never shows up in the journal.
        c.SetActive(false);
        // Only roots are returned; b comes along as a child of a.
        return std::vector<SceneObject*>{&a, &c};
    });
    engine.Scenes().SetSource(source);
    engine.Scenes().Load("Main");
    EXPECT_EQ(journal, (Journal{"a:wake", "b:wake", "a:enabled", "b:enabled"}));

    // The search passes over the inactive c by default, and setting the flag after the load is
    // early enough because no update has run yet.
    for (auto* r : FindAllOfType<Recorder>()) {
        r->noteUpdates = true;
    }
    journal.clear();
    engine.Step(Frame);
    EXPECT_EQ(journal,
              (Journal{"a:start", "b:start", "a:update", "b:update", "a:after", "b:after"}));
}

TEST_F(Lifecycle, ObjectCreatedDuringAFrameStartsInTheNextOneAfterItsCreatorFinished) {
    struct Creator : Component {
        Journal* journal = nullptr;
        bool made = false;
        void OnUpdate() override {
            // Makes one child only; without the guard the second step would add another child's
            // entries to the journal.
            if (made) {
                return;
            }
            made = true;
            SceneObject& child = SceneObject::Create("child");
            Recorder& r = AddRecorder(child, *journal, "child");
            r.noteUpdates = true;
            journal->push_back("creator:done");
        }
    };
    SceneObject& o = SceneObject::Create("creator");
    o.Add<Creator>().journal = &journal;
    engine.Step(Frame);
    // The child is woken and enabled while the creator's update is still running, but its start
    // and first update wait for the next frame.
    EXPECT_EQ(journal, (Journal{"child:wake", "child:enabled", "creator:done"}));
    journal.clear();
    engine.Step(Frame);
    EXPECT_EQ(journal, (Journal{"child:start", "child:update", "child:after"}));
}

TEST_F(Lifecycle, CloningAnActiveTemplateWakesAllThenEnablesAllInsideTheCall) {
    SceneObject& root = World::Current().CreateDetached("tmpl", nullptr);
    root.Add<Recorder>().label = "root";
    SceneObject& child = World::Current().CreateDetached("child", &root.GetTransform());
    child.Add<Recorder>().label = "child";
    // Templates never wake.
    engine.Step(Frame);
    EXPECT_TRUE(root.IsTemplate());
    EXPECT_FALSE(root.Find<Recorder>()->IsActiveAndEnabled());

    // The clone's recorders have no journal yet (fields copy only the label); give them one the
    // moment they exist by cloning under a parent that is inactive, then activating.
    SceneObject& holder = SceneObject::Create("holder");
    holder.SetActive(false);
    SceneObject& copy = Clone(root, &holder.GetTransform());
    // Passing true includes inactive objects; under the inactive holder the default search would
    // find nothing.
    for (Recorder* r : copy.FindAllInChildren<Recorder>(true)) {
        r->journal = &journal;
    }
    EXPECT_TRUE(journal.empty());
    holder.SetActive(true);
    EXPECT_EQ(journal, (Journal{"root:wake", "child:wake", "root:enabled", "child:enabled"}));
    journal.clear();
    engine.Step(Frame);
    EXPECT_EQ(journal, (Journal{"root:start", "child:start"}));
}

TEST_F(Lifecycle, DeactivationDisablesAndReactivationEnablesWithoutASecondWakeOrStart) {
    SceneObject& parent = SceneObject::Create("parent");
    AddRecorder(parent, journal, "p");
    SceneObject& child = SceneObject::Create("child", &parent.GetTransform());
    AddRecorder(child, journal, "c");
    engine.Step(Frame);
    journal.clear();

    parent.SetActive(false);
    // The child's own flag stays set; it is off only through its parent.
    EXPECT_FALSE(child.IsActiveInScene());
    EXPECT_TRUE(child.IsActiveSelf());
    parent.SetActive(true);
    engine.Step(Frame);
    EXPECT_EQ(journal, (Journal{"p:disabled", "c:disabled", "p:enabled", "c:enabled"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivationOnly) {
    SceneObject& o = SceneObject::Create("late");
    // Switched off before the recorder is added, since adding to an active object wakes it at
    // once.
    o.SetActive(false);
    AddRecorder(o, journal, "late");
    engine.Step(Frame);
    EXPECT_TRUE(journal.empty());
    o.SetActive(true);
    EXPECT_EQ(journal, (Journal{"late:wake", "late:enabled"}));
}

TEST_F(Lifecycle, DisabledComponentIsNotUpdatedAndStartsOnlyWhenFirstEnabled) {
    SceneObject& o = SceneObject::Create("o");
    Recorder& r = AddRecorder(o, journal, "r");
    r.SetEnabled(false);
    engine.StepFrames(3, Frame);
    EXPECT_EQ(r.updates, 0);
    // Adding the recorder woke and enabled it before it could be switched off; the three frames
    // then add no start.
    EXPECT_EQ(journal, (Journal{"r:wake", "r:enabled", "r:disabled"}));
    journal.clear();
    r.SetEnabled(true);
    engine.Step(Frame);
    EXPECT_EQ(journal, (Journal{"r:enabled", "r:start"}));
    EXPECT_EQ(r.updates, 1);
    EXPECT_EQ(engine.GetWorld().UpdateListSize(), 1u);
}

TEST_F(Lifecycle, ComponentsWithoutAnUpdateAreNeverInTheUpdateList) {
    struct Idle : Component {};
    SceneObject& o = SceneObject::Create("o");
    for (int i = 0; i < 5; ++i) {
        o.Add<Idle>();
    }
    // Idle overrides no callback, so of the six components added here only this one enters the
    // list.
    o.Add<Recorder>();
    engine.Step(Frame);
    EXPECT_EQ(engine.GetWorld().UpdateListSize(), 1u);
}

TEST_F(Lifecycle, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    struct Throws : Component {
        void OnUpdate() override { throw std::runtime_error("boom"); }
    };
    LogCapture log;
    SceneObject::Create("bad").Add<Throws>();
    Recorder& after = AddRecorder(SceneObject::Create("good"), journal, "good");
    engine.Step(Frame);
    engine.Step(Frame);
    EXPECT_EQ(after.updates, 2);
    // One error per frame: the throwing component is neither removed nor switched off after its
    // first failure.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'bad'"));
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
    SceneObject& off = SceneObject::Create("off");
    off.SetActive(false);
    SceneObject& o = SceneObject::Create("o");
    AddRecorder(o, journal, "o");
    engine.Step(Frame);
    journal.clear();
    o.GetTransform().SetParent(&off.GetTransform());
    EXPECT_FALSE(o.IsActiveInScene());
    o.GetTransform().SetParent(nullptr);
    EXPECT_TRUE(o.IsActiveInScene());
    // No step lies between the two calls, so both changes take effect inside SetParent itself.
    EXPECT_EQ(journal, (Journal{"o:disabled", "o:enabled"}));
}

} // namespace
} // namespace engine::testing
