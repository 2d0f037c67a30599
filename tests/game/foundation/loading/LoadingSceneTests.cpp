// The loading scene: the main scene loads behind it, held back until the SDK is initialised, then
// becomes the active scene and the loading scene goes.

#include "tests/support/game/GameTestWorld.h"

#include "engine/content/ContentFolder.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTypes.h"
#include "game/foundation/loading/LoadingScene.h"
#include "game/foundation/startup/RegisterGame.h"
#include "game/foundation/startup/ZellKitApp.h"

#include <gtest/gtest.h>

#include <optional>

namespace game_tests {
namespace {

// Writes small scene files into a temporary content folder, starts the app on them and measures in
// which frame the main scene appears for different SDK start delays. Boot prepares the types,
// files, SDK and scene loader and then loads the loading scene; the tests step frames and read the
// clock's frame count. A last test without that fixture covers a component that swaps the scenes
// as it wakes. This helper builds the loading scene's JSON around a given list of texts and keeps
// it in a static string, so the returned pointer holds only until the next call.
const char* LoadingScene(const char* texts) {
    static std::string text;
    text = R"({ "objects": [
        { "id": "loading", "components": [ { "type": "LoadingSceneController", "fields": {
            "content": { "ref": "panel", "component": "CanvasGroup" },
            "loadingText": { "ref": "panel", "component": "TextLabel" },
            "loadingTexts": )" +
           std::string(texts) + R"( } } ] },
        { "id": "panel", "components": [ { "type": "CanvasGroup" }, { "type": "TextLabel" } ] } ] })";
    return text.c_str();
}

class LoadingSceneFlow : public ::testing::Test {
protected:
    // The main scene's load takes half a second of real time to reach 0.9.
    void Boot(std::optional<double> sdkDelay, const char* texts = "[]") {
        RegisterGameTypes();
        engine::RegisterUiTypes();
        const auto& folder = world.Folder();
        folder.Write("content/build.json", R"({ "scenes": [
            { "index": 0, "name": "Loading", "path": "scenes/Loading.json" },
            { "index": 1, "name": "MainScene", "path": "scenes/Main.json" } ] })");
        folder.Write("content/settings/app.json", R"({ "appKey": "testkey" })");
        folder.Write("content/scenes/Loading.json", LoadingScene(texts));
        folder.Write(
            "content/scenes/Main.json",
            R"({ "objects": [ { "id": "m", "components": [ { "type": "RoutineHolder" } ] } ] })");
        content = std::make_shared<engine::ContentFolder>(folder.Path() / "content");
        engine::ContentFolder::SetCurrent(content.get());
        sdk::SdkSettings settings;
        settings.initDelaySeconds = sdkDelay;
        sdk::Configure(settings);
        ZellKitApp::Init();
        engine::SceneLoader& scenes = world.Engine().Scenes();
        scenes.SetSource(content);
        scenes.SetSimulatedLoadSeconds(0.5);
        // The objects of the loading scene exist when this returns: a test finds the panel and
        // label without stepping a frame.
        scenes.Load(0);
    }
    // Boot hands out a raw pointer to the folder. It is cleared here, before the content member
    // lets go of its share.
    ~LoadingSceneFlow() override { engine::ContentFolder::SetCurrent(nullptr); }

    bool MainLoaded() { return world.Engine().Scenes().SceneByName("MainScene") != nullptr; }
    // Steps until the main scene is loaded; the frame count then, or -1 past the cap.
    std::int64_t FrameMainSceneLoads(int cap = 600) {
        for (int i = 0; i < cap && !MainLoaded(); ++i) {
            world.StepFrames(1);
        }
        return MainLoaded() ? world.Engine().GetClock().FrameCount() : -1;
    }

    GameTestWorld world;
    std::shared_ptr<engine::ContentFolder> content;
};

// Frame 1 starts the catalogue, frame 2 starts the load, which reaches 0.9 after 30 frames of
// 1/60 s (frame 32); activation is allowed in that frame and happens at the start of the next.
TEST_F(LoadingSceneFlow, AReadySdkLetsTheSceneActivateInTheFrameItReachesNinetyPercent) {
    Boot(std::nullopt);
    EXPECT_TRUE(ZellKit::isBannerShown());
    EXPECT_EQ(FrameMainSceneLoads(), 33);
    engine::SceneLoader& scenes = world.Engine().Scenes();
    EXPECT_EQ(scenes.ActiveScene()->Name(), "MainScene");
    // Both scenes are still loaded in the frame in which the main scene becomes active; the
    // loading scene goes one frame later.
    ASSERT_NE(scenes.SceneByName("Loading"), nullptr);
    world.StepFrames(1);
    EXPECT_EQ(scenes.SceneByName("Loading"), nullptr) << "the loading scene unloads itself";
    ASSERT_EQ(scenes.LoadedScenes().size(), 1u);
}

TEST_F(LoadingSceneFlow, ALateSdkHoldsTheSceneAtNinetyPercentUntilTheFrameAfterItIsReady) {
    Boot(1.0); // initialised once a second of real time has passed: frame 60
    // The later of the two conditions decides: the load reaches 0.9 in frame 32 but the SDK is
    // ready only in frame 60, so the scene activates in frame 61.
    EXPECT_EQ(FrameMainSceneLoads(), 61);
}

TEST_F(LoadingSceneFlow, AnSdkThatNeverInitialisesKeepsTheLoadingSceneUp) {
    Boot(-1.0);
    EXPECT_EQ(FrameMainSceneLoads(900), -1);
    EXPECT_EQ(world.Engine().Scenes().ActiveScene()->Name(), "Loading");
}

TEST_F(LoadingSceneFlow, ThePanelIsOpaqueAndTheTextIsSetAgainEveryThreeQuartersOfASecondAndAFrame) {
    // An SDK that never gets ready keeps the loading scene, and with it the label, alive for all
    // 200 frames.
    Boot(-1.0, R"(["only"])");
    engine::CanvasGroup* panel = engine::FindFirstOfType<engine::CanvasGroup>();
    engine::TextLabel* label = engine::FindFirstOfType<engine::TextLabel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(panel->Alpha(), 1.0f);
    EXPECT_FALSE(panel->BlocksTouches());
    EXPECT_FALSE(panel->Interactable());
    std::vector<std::int64_t> setFrames;
    // With a single text in the list the label's content never differs between sets, so the set
    // counter is watched instead.
    int seen = label->SetCount();
    for (int i = 0; i < 200; ++i) {
        world.StepFrames(1);
        if (label->SetCount() != seen) {
            seen = label->SetCount();
            setFrames.push_back(world.Engine().GetClock().FrameCount());
        }
    }
    EXPECT_EQ(label->Text(), "only");
    // With sets 46 frames apart from frame 2 on, they fall in frames 2, 48, 94, 140 and 186, so
    // 200 steps give enough gaps to compare.
    ASSERT_GE(setFrames.size(), 3u);
    EXPECT_EQ(setFrames[0], 2);
    for (std::size_t i = 1; i < setFrames.size(); ++i) {
        EXPECT_EQ(setFrames[i] - setFrames[i - 1], 46) << "45 frames of 0.75 s, then one frame";
    }
}

} // namespace
} // namespace game_tests

namespace game_tests {
namespace {

TEST(MainSceneLoaderFlow, ReplacesEverySceneWithBuildSceneOneWhenItWakes) {
    GameTestWorld world;
    RegisterGameTypes();
    const auto& folder = world.Folder();
    folder.Write("content/build.json", R"({ "scenes": [
        { "index": 0, "name": "Boot", "path": "scenes/Boot.json" },
        { "index": 1, "name": "First", "path": "scenes/First.json" } ] })");
    folder.Write(
        "content/scenes/Boot.json",
        R"({ "objects": [ { "id": "b", "components": [ { "type": "MainSceneLoader" } ] } ] })");
    folder.Write(
        "content/scenes/First.json",
        R"({ "objects": [ { "id": "f", "components": [ { "type": "RoutineHolder" } ] } ] })");
    auto content = std::make_shared<engine::ContentFolder>(folder.Path() / "content");
    engine::SceneLoader& scenes = world.Engine().Scenes();
    scenes.SetSource(content);
    scenes.Load("Boot");
    // No simulated load time is set here, so one frame is enough for the swap.
    world.StepFrames(1);
    // A count of one shows that the first scene was replaced and not just joined by the second.
    ASSERT_EQ(scenes.LoadedScenes().size(), 1u);
    EXPECT_EQ(scenes.ActiveScene()->Name(), "First");
}

} // namespace
} // namespace game_tests
