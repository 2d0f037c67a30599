// Downloaded scenes: loaded additively through the scene loader beside the build's scenes,
// released again, and refused when a cached file no longer matches its digest.

#include "tests/engine/content/RemoteContentFixture.h"

#include "engine/content/RemoteContentScenes.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"

#include <gtest/gtest.h>

namespace content_tests {
namespace {

using engine::RemoteContent;

// Drives remote scenes from catalogue through download, cache and scene loader, then back out
// again. Each test begins with the build scene Main loaded, Extra written but not loaded, and
// "Forest" listed in the in-memory catalogue with its file already on the server folder. Settings
// and catalogue can still be changed until Initialise(), which writes the one, applies the other
// and must come before any remote call. Operations are started first and then advanced by stepping
// frames, with their state polled in between. A derived fixture covers the operation that
// downloads and loads in one go.
class RemoteContentSceneTest : public RemoteContentTest {
protected:
    RemoteContentSceneTest() {
        WriteScene("Main", ProbeScene({"home"}));
        WriteScene("Extra", ProbeScene({"extra"}));
        // The scene loader and the remote settings share this one ContentFolder. The settings copy
        // of the pointer has no effect until Initialise() passes it to Configure().
        settings.buildSource = folder = std::make_shared<engine::ContentFolder>(ContentRoot());
        engine.Scenes().SetSource(folder);
        engine.Scenes().Load("Main");
        AddRemote("Forest", {{"Forest/Forest.scene.json", ProbeScene({"hut", "well"})}});
    }

    // The ASSERT here leaves only this helper, not the calling test, so a failed download is
    // reported and the test still runs on to its own checks.
    void Download(const std::string& key) {
        auto download = RemoteContent::DownloadDependencies(key);
        RunToEnd(*download);
        ASSERT_FALSE(download->Failed()) << download->ErrorText();
    }
    // Gives up after 10 frames, so a load that never ends shows up as a failed check in the caller
    // instead of an endless loop. An operation that is already done costs no frame.
    std::shared_ptr<engine::LoadOperation> LoadToEnd(const std::string& key) {
        auto operation = RemoteContent::LoadSceneAsync(key);
        for (int i = 0; i < 10 && !operation->IsDone(); ++i) {
            Step();
        }
        return operation;
    }
};

TEST_F(RemoteContentSceneTest, LoadsADownloadedSceneBesideTheOthersAndReleasesIt) {
    Initialise();
    Download("Forest");
    auto operation = LoadToEnd("Forest");
    ASSERT_TRUE(operation->IsDone());
    ASSERT_FALSE(operation->Failed()) << operation->Error();
    engine::Scene* forest = operation->GetScene();
    ASSERT_NE(forest, nullptr);
    EXPECT_EQ(forest->Name(), "Forest");
    // A downloaded scene has no place among the build's scenes, hence -1. Extra, which does belong
    // to the build, reports 1 in the last test.
    EXPECT_EQ(forest->BuildIndex(), -1);
    // One root for each label given to ProbeScene: "hut" and "well".
    EXPECT_EQ(forest->RootCount(), 2u);
    EXPECT_NE(Named("hut"), nullptr);
    EXPECT_NE(Named("home"), nullptr) << "additive: the build's scene stays";
    EXPECT_EQ(engine.Scenes().ActiveScene()->Name(), "Main");
    EXPECT_NE(engine.Scenes().FindBuildScene("Main"), nullptr);

    // Releasing also takes frames. The forest pointer is not used after this, so the checks below
    // look the scene up by name.
    auto release = RemoteContent::ReleaseScene(*forest);
    for (int i = 0; i < 10 && !release->IsDone(); ++i) {
        Step();
    }
    EXPECT_TRUE(release->IsDone());
    EXPECT_EQ(Named("hut"), nullptr);
    EXPECT_EQ(engine.Scenes().SceneByName("Forest"), nullptr);
    EXPECT_TRUE(RemoteContent::IsCached("Forest")) << "release keeps the download";
}

TEST_F(RemoteContentSceneTest, ASceneNotDownloadedIsNotLoaded) {
    Initialise();
    auto operation = LoadToEnd("Forest");
    // LoadSceneAsync does not fetch missing files by itself; that is what
    // DownloadAndLoadSceneAsync adds.
    EXPECT_TRUE(operation->Failed());
    EXPECT_EQ(Named("hut"), nullptr);
}

TEST_F(RemoteContentSceneTest, ACachedFileChangedAfterTheDownloadIsNeverLoaded) {
    Initialise();
    Download("Forest");
    // "wall" is as long as "well", so the text keeps its byte count although the label occurs
    // three times in each object. A label of another length would be caught by size and would
    // never reach the digest check.
    std::string tampered = ProbeScene({"hut", "wall"});
    ASSERT_EQ(tampered.size(), ProbeScene({"hut", "well"}).size());
    temp.Write("data/remote-cache/Forest/Forest.scene.json", tampered);
    ASSERT_TRUE(RemoteContent::IsCached("Forest")) << "same size: only the digest tells";

    auto operation = LoadToEnd("Forest");
    ASSERT_TRUE(operation->IsDone());
    EXPECT_TRUE(operation->Failed());
    // The message must name the digest, otherwise a load failing for another reason would pass as
    // well.
    EXPECT_NE(operation->Error().find("SHA-256"), std::string::npos) << operation->Error();
    EXPECT_EQ(Named("hut"), nullptr);
    EXPECT_EQ(Named("wall"), nullptr);
}

TEST_F(RemoteContentSceneTest, RemovingAKeyFromTheCacheMakesItDownloadableAgain) {
    Initialise();
    Download("Forest");
    RemoteContent::RemoveFromCache("Forest");
    EXPECT_FALSE(RemoteContent::IsCached("Forest"));
    // After removal the whole file counts as still to be fetched, not a remainder.
    EXPECT_EQ(RemoteContent::DownloadSize("Forest"), ProbeScene({"hut", "well"}).size());
    EXPECT_TRUE(LoadToEnd("Forest")->Failed());
}

// The RunToEnd declared here hides the inherited one for downloads, so tests of this class must
// write RemoteContentTest::RunToEnd to reach that. Download() is unaffected, because its call is
// looked up in the base class.
class RemoteSceneLoadTest : public RemoteContentSceneTest {
protected:
    // Steps until done (at most 100 frames), noting the progress after each frame.
    std::vector<float> RunToEnd(engine::RemoteSceneLoad& operation) {
        std::vector<float> progress;
        while (!operation.IsDone() && progress.size() < 100) {
            Step();
            progress.push_back(operation.Progress());
        }
        return progress;
    }
};

TEST_F(RemoteSceneLoadTest, DownloadsThenLoadsWithTheDownloadShareAsProgress) {
    const std::size_t size = ProbeScene({"hut", "well"}).size();
    // Spreads the download over four frames: a file of 200 bytes would get 51 a frame and stand at
    // 51, 102, 153 and 200. It has to be set before Initialise(), which applies the settings.
    settings.bytesPerFrame = size / 4 + 1;
    Initialise();
    auto operation = RemoteContent::DownloadAndLoadSceneAsync("Forest");
    ASSERT_NE(operation->Download(), nullptr);
    EXPECT_EQ(operation->Download()->TotalBytes(), size);
    const std::vector<float> progress = RunToEnd(*operation);
    ASSERT_TRUE(operation->IsDone());
    ASSERT_FALSE(operation->Failed()) << operation->Error();
    ASSERT_GE(progress.size(), 5u);
    // The final value is left out, as it is checked for exactly 1 below. Progress may stand still
    // between frames but not fall.
    for (std::size_t i = 1; i + 1 < progress.size(); ++i) {
        EXPECT_GE(progress[i], progress[i - 1]) << i;
    }
    EXPECT_GT(progress[0], 0.0f);
    EXPECT_LT(progress[0], 0.5f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    ASSERT_NE(operation->GetScene(), nullptr);
    EXPECT_EQ(operation->GetScene()->Name(), "Forest");
    EXPECT_NE(Named("well"), nullptr);
}

TEST_F(RemoteSceneLoadTest, ASceneOnTheDeviceReportsNothingUntilDone) {
    Initialise();
    {
        auto download = RemoteContent::DownloadDependencies("Forest");
        // Fills the cache first, so the combined operation below finds nothing left to fetch.
        RemoteContentTest::RunToEnd(*download);
    }
    auto operation = RemoteContent::DownloadAndLoadSceneAsync("Forest");
    const std::vector<float> progress = RunToEnd(*operation);
    ASSERT_FALSE(operation->Failed()) << operation->Error();
    ASSERT_GE(progress.size(), 2u);
    for (std::size_t i = 0; i + 1 < progress.size(); ++i) {
        // With no bytes to download there is no share to report, so progress stays at 0 through
        // the load and jumps to 1 at the end.
        EXPECT_EQ(progress[i], 0.0f) << i;
    }
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(operation->Download()->TotalBytes(), 0u);
    EXPECT_NE(Named("hut"), nullptr);
}

TEST_F(RemoteSceneLoadTest, AFailedDownloadLoadsNothingAndKeepsItsChain) {
    // Initialise() still has to succeed with this set, so the failure expected here belongs to the
    // scene's download.
    settings.unreachable = true;
    Initialise();
    auto operation = RemoteContent::DownloadAndLoadSceneAsync("Forest");
    RunToEnd(*operation);
    ASSERT_TRUE(operation->Failed());
    EXPECT_NE(operation->Error().find("'Forest'"), std::string::npos) << operation->Error();
    // Two layers are checked: the operation's text names the key, while the original request error
    // can still be found inside the download's exception.
    EXPECT_EQ(engine::FindWebRequestError(operation->Download()->Exception()),
              RemoteContent::UnreachableText);
    EXPECT_EQ(operation->GetScene(), nullptr);
    EXPECT_EQ(Named("hut"), nullptr);
}

// The download finishes and the scene load ends from frame hooks: a callback that throws there is
// logged with its key, and the load still goes through to the end.
TEST_F(RemoteSceneLoadTest, ThrowingCompletionCallbacksAreLoggedAndTheLoadGoesOn) {
    Initialise();
    engine::LogCapture log;
    std::vector<std::string> heard;
    auto operation = RemoteContent::DownloadAndLoadSceneAsync("Forest");
    ASSERT_NE(operation->Download(), nullptr);
    operation->Download()->OnCompleted.Subscribe([&](engine::RemoteContentDownload&) {
        heard.push_back("download");
        throw std::runtime_error("download handler broke");
    });
    operation->Download()->WhenDone([&](engine::RemoteContentDownload&) {
        heard.push_back("download, when done");
        throw std::runtime_error("when-done handler broke");
    });
    operation->OnCompleted.Subscribe([&](engine::RemoteSceneLoad&) {
        heard.push_back("scene load");
        throw std::runtime_error("scene handler broke");
    });
    // Subscribed after a handler that throws, to show that the throw does not keep later handlers
    // from being called.
    operation->OnCompleted.Subscribe([&](engine::RemoteSceneLoad&) { heard.push_back("last"); });

    ASSERT_NO_THROW(RunToEnd(*operation));

    ASSERT_TRUE(operation->IsDone());
    ASSERT_FALSE(operation->Failed()) << operation->Error();
    EXPECT_NE(Named("hut"), nullptr);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"download", "download, when done", "scene load", "last"}));
    const std::vector<std::string> errors = log.Messages(engine::LogLevel::Error);
    // One line for each of the three throws; the fourth handler adds none. The capture starts
    // after Initialise(), so earlier messages are not in it.
    ASSERT_EQ(errors.size(), 3u);
    for (const std::string& line : errors) {
        EXPECT_NE(line.find("'Forest'"), std::string::npos) << line;
    }
    EXPECT_NE(errors[0].find("download handler broke"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("when-done handler broke"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("scene handler broke"), std::string::npos) << errors[2];
}

TEST_F(RemoteSceneLoadTest, AKeyOutsideTheCatalogueLoadsTheBuildSceneBesideTheOthers) {
    Initialise();
    auto operation = RemoteContent::DownloadAndLoadSceneAsync("Extra");
    RunToEnd(*operation);
    ASSERT_FALSE(operation->Failed()) << operation->Error();
    // Null because no download was made at all, unlike a cached remote scene, whose download
    // exists with a total of 0 bytes.
    EXPECT_EQ(operation->Download(), nullptr);
    ASSERT_NE(operation->GetScene(), nullptr);
    EXPECT_EQ(operation->GetScene()->BuildIndex(), 1);
    EXPECT_NE(Named("extra"), nullptr);
    EXPECT_NE(Named("home"), nullptr);
}

} // namespace
} // namespace content_tests
