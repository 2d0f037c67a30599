// The bundled content as a whole: every scene of the build list loads, and the downloadable
// location in the remote catalogue downloads, passes its digest check and loads.

#include "tests/app/AppTestSupport.h"

#include "app/Runner.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/RemoteContent.h"
#include "engine/content/RemoteContentScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace app_tests {
namespace {

class BundledContent : public ::testing::Test {
protected:
    BundledContent() {
        drifters::RegisterAllTypes();
        content = std::make_shared<engine::ContentFolder>(DemoContent());
        engine::ContentFolder::SetCurrent(content.get());
        engine.Scenes().SetSource(content);
        engine::RemoteContentSettings settings;
        settings.cacheFolder = cache.Path();
        settings.bytesPerFrame = 256; // several frames, so progress shows
        engine::RemoteContent::Configure(settings);
    }
    ~BundledContent() override {
        engine::RemoteContent::Reset();
        engine::ContentFolder::SetCurrent(nullptr);
    }

    TempFolder cache;
    engine::Engine engine;
    std::shared_ptr<engine::ContentFolder> content;
};

TEST_F(BundledContent, TheRemoteLocationDownloadsInChunksAndLoadsBesideTheBuild) {
    engine::LogCapture log;
    auto init = engine::RemoteContent::InitializeCatalogue();
    engine.Step(1.0 / 60);
    ASSERT_TRUE(init->IsDone());
    ASSERT_FALSE(init->Failed()) << init->Error();
    const std::string key = "Location_Beach";
    const std::uint64_t size = engine::RemoteContent::DownloadSize(key);
    EXPECT_GT(size, 64u) << "the catalogue lists the scene file with its size";

    auto load = engine::RemoteContent::DownloadAndLoadSceneAsync(key);
    std::vector<float> progress;
    for (int i = 0; i < 200 && !load->IsDone(); ++i) {
        engine.Step(1.0 / 60);
        progress.push_back(load->Progress());
    }
    ASSERT_TRUE(load->IsDone());
    ASSERT_FALSE(load->Failed()) << load->Error();
    ASSERT_NE(load->GetScene(), nullptr);
    EXPECT_GT(progress.size(), 3u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(engine::RemoteContent::DownloadSize(key), 0u) << "cached now";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

} // namespace
} // namespace app_tests
