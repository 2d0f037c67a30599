// Scene loading: at once and through operations, the activation gate, replace and additive modes,
// unloading, the active scene, objects kept across loads and searches over the loaded scenes.

#include "tests/engine/core/CoreTestSupport.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

// Checks how scenes enter and leave the engine, both through Load, which finishes inside the call,
// and through LoadAsync and UnloadAsync, whose operations move on as the engine is stepped. The
// fixture registers five scenes in code: three build one object whose recorder writes to the
// journal, and two fail with different exception types. The tests compare the names of the loaded
// scenes, the active scene, the journal and the state of the operations. The order in which scenes
// were loaded shows up in the lists of names and in searches.
class Scenes : public ::testing::Test {
protected:
    Scenes() {
        source = std::make_shared<CodeSceneSource>();
        // The first pair fixes the element type; the braces after it are converted to the same
        // type.
        for (auto [index, name] : {std::pair{0, "Loading"}, {1, "Main"}, {2, "Location"}}) {
            std::string label = name;
            // The builder runs later, at load time, so it holds its own copy of the label; the
            // journal is reached through the fixture.
            source->Add(index, name, [this, label] {
                return std::vector<SceneObject*>{&DetachedWithRecorder(journal, label)};
            });
        }
        source->Add(3, "Broken", []() -> std::vector<SceneObject*> {
            throw SceneLoadError(
                "scenes/Broken.scene.json: object 'x': unknown component type 'Y'");
        });
        // A source failing with something other than its own error type.
        source->Add(4, "Faulty", []() -> std::vector<SceneObject*> {
            throw std::runtime_error("disk went away");
        });
        engine.Scenes().SetSource(source);
    }

    // Names in load order. The kept scene is not among them, even while it holds objects.
    std::vector<std::string> LoadedNames() {
        std::vector<std::string> names;
        for (Scene* s : engine.Scenes().LoadedScenes()) {
            names.push_back(s->Name());
        }
        return names;
    }

    Journal journal; // outlives the engine, whose shutdown still writes to it
    Engine engine;
    std::shared_ptr<CodeSceneSource> source;
};

TEST_F(Scenes, ActivationGateHoldsProgressAtNinetyPercentUntilAllowed) {
    SceneLoader& scenes = engine.Scenes();
    scenes.Load("Loading");
    // At 1/60 s a frame, 15 frames are 0.25 s, half of the simulated time, so progress lies
    // strictly between 0 and 0.9. The 60 after that pass the 0.5 s, and only the closed gate holds
    // it.
    scenes.SetSimulatedLoadSeconds(0.5);
    auto op = scenes.LoadAsync("Main", LoadMode::Additive);
    // Must be set before the first step that could finish the load, since an open gate would let
    // the scene activate.
    op->SetAllowActivation(false);
    EXPECT_EQ(op->Progress(), 0.0f);
    engine.StepFrames(15, Frame);
    EXPECT_GT(op->Progress(), 0.0f);
    EXPECT_LT(op->Progress(), 0.9f);
    engine.StepFrames(60, Frame);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(scenes.SceneByName("Main"), nullptr);
    // One build for Loading, one for Main.
    EXPECT_EQ(source->builds, 2) << "the scene is read once, before the gate";

    int completed = 0;
    op->OnCompleted.Subscribe([&](LoadOperation&) { ++completed; });
    op->SetAllowActivation(true);
    engine.Step(Frame);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(completed, 1);
    ASSERT_NE(op->GetScene(), nullptr);
    EXPECT_EQ(op->GetScene()->Name(), "Main");
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Loading") << "additive loads leave the active scene";
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Loading", "Main"}));
}

TEST_F(Scenes, RoutineWaitingOnALoadResumesAfterActivation) {
    engine.Scenes().Load("Loading");
    struct Waiter : Component {
        bool loaded = false;
        Routine Load() {
            // A local struct has no access to the fixture, hence the global lookup of the engine.
            auto op = Engine::Get().Scenes().LoadAsync("Main", LoadMode::Additive);
            co_await op;
            // Tested after the wait, so resuming too early would leave the flag false.
            loaded = op->IsDone() && Engine::Get().Scenes().SceneByName("Main") != nullptr;
        }
    };
    Waiter& w = SceneObject::Create("w").Add<Waiter>();
    w.StartRoutine(w.Load());
    engine.StepFrames(2, Frame);
    EXPECT_TRUE(w.loaded);
}

TEST_F(Scenes, ReplaceUnloadsEveryLoadedSceneButTheKeptOne) {
    SceneLoader& scenes = engine.Scenes();
    scenes.Load("Loading");
    scenes.Load("Main", LoadMode::Additive);
    SceneObject& kept = SceneObject::Create("kept");
    // Moves the object out of the active scene, which the replacing load is about to unload.
    KeepAcrossLoads(kept);
    journal.clear();
    scenes.Load("Location");
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Location"}));
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Location");
    EXPECT_TRUE(kept.IsAlive());
    EXPECT_TRUE(kept.IsActiveInScene());
    // Old scenes go one at a time in load order, each disabled and then destroyed, before the new
    // one wakes. No step is needed: it all happens inside Load.
    EXPECT_EQ(journal, (Journal{"Loading:disabled", "Loading:destroyed", "Main:disabled",
                                "Main:destroyed", "Location:wake", "Location:enabled"}));
}

TEST_F(Scenes, UnloadTakesAFrameAndTheActiveSceneMovesOn) {
    SceneLoader& scenes = engine.Scenes();
    scenes.Load("Loading");
    scenes.Load("Main", LoadMode::Additive);
    // Index 0 is Loading, the active scene, so the active role has to pass to Main.
    auto op = scenes.UnloadAsync(0);
    EXPECT_FALSE(op->IsDone());
    engine.Step(Frame);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed());
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Main"}));
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Main");

    LogCapture log;
    auto last = scenes.UnloadAsync("Main");
    engine.Step(Frame);
    EXPECT_TRUE(last->Failed()) << "the only loaded scene stays";
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Main"}));
    // An unknown name gives a finished, failed operation at once, without a step.
    auto missing = scenes.UnloadAsync("Nowhere");
    EXPECT_TRUE(missing->IsDone());
    EXPECT_TRUE(missing->Failed());
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(Scenes, BrokenSceneIsRefusedWholeAtOnceAndAsAnOperation) {
    SceneLoader& scenes = engine.Scenes();
    scenes.Load("Main");
    // Load replaces by default, yet the failing build throws before Main is unloaded.
    EXPECT_THROW(scenes.Load("Broken"), SceneLoadError);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Main"}))
        << "a refused replace keeps the old";
    EXPECT_THROW(scenes.Load("Unknown"), SceneLoadError);
    EXPECT_THROW(scenes.Load(42), SceneLoadError);

    LogCapture log;
    // The same failure as an operation: nothing is thrown here or by the step, and the error text
    // is kept on the operation.
    auto op = scenes.LoadAsync("Broken", LoadMode::Replace);
    engine.Step(Frame);
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
    EXPECT_NE(op->Error().find("Broken.scene.json"), std::string::npos);
    EXPECT_EQ(op->GetScene(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Main"}));
}

TEST_F(Scenes, ASourceFailingOtherwiseFailsOnlyItsOperation) {
    SceneLoader& scenes = engine.Scenes();
    scenes.Load("Main");
    LogCapture log;
    auto faulty = scenes.LoadAsync("Faulty", LoadMode::Additive);
    // Queued behind the failing load; one step finishes both, so the failure does not use up the
    // frame or block the queue.
    auto behind = scenes.LoadAsync("Location", LoadMode::Additive);
    ASSERT_NO_THROW(engine.Step(Frame));
    EXPECT_TRUE(faulty->Failed());
    // The error text names the scene and carries the message of the original exception.
    EXPECT_NE(faulty->Error().find("'Faulty'"), std::string::npos) << faulty->Error();
    EXPECT_NE(faulty->Error().find("disk went away"), std::string::npos) << faulty->Error();
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(behind->IsDone());
    EXPECT_FALSE(behind->Failed());
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Main", "Location"}));
}

TEST_F(Scenes, ThrowingCompletionCallbacksAreLoggedAndTheRestStillRun) {
    SceneLoader& scenes = engine.Scenes();
    scenes.Load("Loading");
    LogCapture log;
    std::vector<std::string> heard;
    auto first = scenes.LoadAsync("Main", LoadMode::Additive);
    first->OnCompleted.Subscribe([&](LoadOperation&) {
        heard.push_back("throws");
        throw std::runtime_error("handler broke");
    });
    first->OnCompleted.Subscribe([&](LoadOperation&) {
        heard.push_back("throws no std::exception");
        // An int has no what(), so the log can only speak of an unknown type.
        throw 7;
    });
    first->OnCompleted.Subscribe([&](LoadOperation&) { heard.push_back("last"); });
    auto second = scenes.LoadAsync("Location", LoadMode::Additive);
    second->OnCompleted.Subscribe([&](LoadOperation&) { heard.push_back("next operation"); });

    ASSERT_NO_THROW(engine.Step(Frame));

    EXPECT_EQ(heard, (std::vector<std::string>{"throws", "throws no std::exception", "last",
                                               "next operation"}));
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Loading", "Main", "Location"}));
    const std::vector<std::string> errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    for (const std::string& line : errors) {
        EXPECT_NE(line.find("completion callback of the load of scene 'Main'"), std::string::npos)
            << line;
    }
    EXPECT_NE(errors[0].find("handler broke"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("unknown type"), std::string::npos) << errors[1];
    ASSERT_NO_THROW(engine.StepFrames(2, Frame));
}

TEST_F(Scenes, OperationsCompleteInOrderAndAHeldGateHoldsThoseBehindIt) {
    SceneLoader& scenes = engine.Scenes();
    scenes.Load("Loading");
    auto first = scenes.LoadAsync("Main", LoadMode::Additive);
    // Holds first, and with it second, whose own gate was never closed.
    first->SetAllowActivation(false);
    auto second = scenes.LoadAsync("Location", LoadMode::Additive);
    engine.StepFrames(3, Frame);
    EXPECT_FALSE(second->IsDone());
    first->SetAllowActivation(true);
    engine.Step(Frame);
    EXPECT_TRUE(first->IsDone());
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Loading", "Main", "Location"}));
}

TEST_F(Scenes, SearchesCoverLoadedScenesAndTheKeptSceneButNotTemplatesOrInactiveObjects) {
    SceneLoader& scenes = engine.Scenes();
    scenes.Load("Main");
    scenes.Load("Location", LoadMode::Additive);
    SceneObject& kept = SceneObject::Create("kept");
    AddRecorder(kept, journal, "kept");
    KeepAcrossLoads(kept);
    // Created last, it joins the active scene Main, which is why it is listed before Location.
    SceneObject& off = SceneObject::Create("off");
    AddRecorder(off, journal, "off");
    off.SetActive(false);
    // Never placed in a scene, so even a search that includes inactive objects leaves it out.
    DetachedWithRecorder(journal, "template");

    auto labels = [](const std::vector<Recorder*>& found) {
        std::vector<std::string> out;
        for (auto* r : found) {
            out.push_back(r->label);
        }
        return out;
    };
    EXPECT_EQ(labels(FindAllOfType<Recorder>()),
              (std::vector<std::string>{"Main", "Location", "kept"}));
    EXPECT_EQ(labels(FindAllOfType<Recorder>(true)),
              (std::vector<std::string>{"Main", "off", "Location", "kept"}));
    EXPECT_EQ(FindFirstOfType<Recorder>()->label, "Main");
    EXPECT_EQ(scenes.SceneByBuildIndex(2)->Name(), "Location");
    // The roots are Main's own object and off; kept has moved out.
    EXPECT_EQ(scenes.SceneByName("Main")->RootCount(), 2u) << "new objects join the active scene";
}

} // namespace
} // namespace engine::testing
