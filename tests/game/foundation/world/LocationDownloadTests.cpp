// The download inside a location load: a location delivered as remote content is downloaded,
// checked and loaded, or the load ends at a failure with the failed screen's events and analytics.

#include "tests/support/game/LocationTestWorld.h"

#include "engine/content/RemoteContentDownload.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/foundation/remote/AssetBundleEvents.h"
#include "tests/support/HostileJson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace location_tests {
namespace {

// Binary mode keeps the bytes and the size exactly as stored. A file that cannot be opened gives
// an empty string.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the file
// is complete on return. The folder has to exist already.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// What the download screens and the analytics reporter are told, in order.
class DownloadTrail {
public:
    // Each handler captures this object's address, so the trail has to stay where it was built and
    // must not be copied or moved.
    DownloadTrail() {
        subscriptions.push_back(AssetBundleEvents::OnLocationDownloadStarted.SubscribeScoped(
            [this] { lines.push_back("started"); }));
        // Progress goes into its own list. The number of reports depends on the download size, and
        // mixed into the other lines it would make exact comparisons impossible.
        subscriptions.push_back(AssetBundleEvents::OnLocatioDownloadProgressChanged.SubscribeScoped(
            [this](DownloadingDataStatus status) { progress.push_back(status); }));
        subscriptions.push_back(AssetBundleEvents::OnLocationDownloadEnded.SubscribeScoped(
            [this] { lines.push_back("ended"); }));
        subscriptions.push_back(AssetBundleEvents::OnHideDownloadLocationUI.SubscribeScoped(
            [this] { lines.push_back("hide"); }));
        subscriptions.push_back(AssetBundleEvents::OnLocaltionDownloadFailed.SubscribeScoped(
            [this](DownloadingErrorStatus status) {
                lines.push_back("failed " + status.assetBundleFullPath + ": " + status.message);
            }));
    }

    // The bundle-load reports the analytics reporter sent so far.
    static std::vector<std::string> Analytics() {
        std::vector<std::string> lines;
        // Reads the reports collected for the whole test, not this object's events, which is why
        // no instance is needed.
        for (const game_tests::BundleLoadReport& report : game_tests::BundleLoadReports()) {
            const engine::Json& data = report.context;
            // Only a failed load has to carry a reason. Without one the text in brackets is left
            // out, as in "load started Loc_Remote network".
            std::string error = data.value("error_reason", "");
            lines.push_back(
                "load " + report.kind + " " + data.at("bundle_name").get<std::string>() + " " +
                data.at("source").get<std::string>() + (error.empty() ? "" : " (" + error + ")"));
            // 128 bits written as hexadecimal digits are 32 characters. This is checked for every
            // report each time the list is built.
            EXPECT_EQ(data.at("bundle_hash").get<std::string>().size(), 32u)
                << "the content's 128-bit hash as text";
        }
        return lines;
    }

    std::vector<std::string> lines;
    std::vector<DownloadingDataStatus> progress;

private:
    // Declared last and so destroyed first: the handlers are gone before the lists they write to.
    std::vector<engine::ScopedSubscription> subscriptions;
};

class LocationDownloadTest : public ::testing::Test {
protected:
    LocationDownloadTest() {
        world.remote.bytesPerFrame = 200; // several frames of download
        // Changed settings count only once they are applied, so this follows every change to the
        // remote fields.
        world.ApplyRemoteSettings();
        // The start-up load goes to the location in this record; 4 is the one delivered as
        // Loc_Remote.
        world.SaveLastLocation(4);
    }

    LocationTestWorld world;
    // Built with the fixture and so listening before any test loads the main scene.
    DownloadTrail trail;
};

TEST_F(LocationDownloadTest, ALocationNotOnTheDeviceIsDownloadedCheckedAndLoaded) {
    world.LoadMain();
    world.StartAnalytics();
    // Made before the first step, so that it catches the events of the start-up load from the
    // beginning.
    EventTrail events(world.Controller());

    ASSERT_TRUE(world.StepUntilLoaded());

    EXPECT_EQ(trail.lines, (std::vector<std::string>{"started", "ended"}));
    EXPECT_EQ(DownloadTrail::Analytics(),
              (std::vector<std::string>{"load started Loc_Remote network",
                                        "load completed Loc_Remote network"}));
    // Follows from the small number of bytes per frame; a download finished in one frame would not
    // test the loop below.
    ASSERT_GE(trail.progress.size(), 3u);
    for (std::size_t i = 1; i < trail.progress.size(); ++i) {
        // The received bytes may stand still but never fall, and the total is known from the first
        // report on.
        EXPECT_GE(trail.progress[i].bytes, trail.progress[i - 1].bytes);
        EXPECT_EQ(trail.progress[i].totalBytes, trail.progress[0].totalBytes);
    }
    EXPECT_EQ(world.Controller().curLocationKey, 4);
    EXPECT_EQ(events.lines.back(), "inited");
    EXPECT_EQ(world.Stored("SceneController_test"),
              R"({"lastLoadedLocation":4,"outBaseLocation":4})");
    // Zero means that everything under the key is on the device.
    EXPECT_EQ(engine::RemoteContent::DownloadSize("Loc_Remote"), 0u);
    EXPECT_EQ(world.log.Count(engine::LogLevel::Error), 0u);

    // Leaving it releases it; coming back finds it on the device.
    world.Controller().LoadLocation(2);
    ASSERT_TRUE(world.StepUntilLoaded());
    world.Controller().LoadLocation(4);
    ASSERT_TRUE(world.StepUntilLoaded());
    // The list is compared whole, so it also shows that loading location 2 in between raised none
    // of these events.
    EXPECT_EQ(trail.lines, (std::vector<std::string>{"started", "ended", "hide"}))
        << "nothing to download: the download screen is told to hide";
    EXPECT_EQ(DownloadTrail::Analytics().size(), 2u) << "no download analytics without a download";
    EXPECT_EQ(world.Controller().curLocationKey, 4);
}

TEST(LocationDownloadFailure, EndsTheLoadAndTheReloadBringsTheLocationBack) {
    struct Case {
        std::string name;
        std::string failWith;
        // Clears the cache folder. The second row sets no error text, so its failure comes from
        // this alone.
        bool noCache;
        std::string failedLine;
        std::string failedAnalytics;
    };
    const std::vector<Case> table = {
        {"a web-request error text", "HTTP/1.1 503 Service Unavailable", false,
         "failed Loc_Remote: HTTP/1.1 503 Service Unavailable",
         "load failed Loc_Remote network (HTTP/1.1 503 Service Unavailable)"},
        {"no error text", "", true, "failed Loc_Remote: download failed without an error text",
         "load failed Loc_Remote network (download failed without an error text)"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        LocationTestWorld failing;
        failing.remote.bytesPerFrame = 200;
        failing.remote.failWith = c.failWith;
        if (c.noCache) {
            failing.remote.cacheFolder.clear();
        }
        failing.ApplyRemoteSettings();
        failing.SaveLastLocation(4);
        DownloadTrail downloads;
        failing.LoadMain();
        failing.StartAnalytics();
        EventTrail events(failing.Controller());

        // A load that failed also counts as finished here, so a true result says nothing about
        // success.
        ASSERT_TRUE(failing.StepUntilLoaded());
        // A few more frames, so that an event raised late would still be caught by the checks
        // below.
        failing.StepFrames(5);

        ASSERT_EQ(downloads.lines.size(), 2u);
        EXPECT_EQ(downloads.lines[0], "started");
        EXPECT_EQ(downloads.lines[1], c.failedLine);
        ASSERT_EQ(DownloadTrail::Analytics().size(), 2u);
        EXPECT_EQ(DownloadTrail::Analytics()[1], c.failedAnalytics);
        EXPECT_EQ(events.lines.front(), "start 4");
        EXPECT_EQ(std::count(events.lines.begin(), events.lines.end(), "end 4"), 0);
        EXPECT_EQ(std::count(events.lines.begin(), events.lines.end(), "inited"), 0)
            << "the start-up routine stops with the load";
        // No location was loaded before this one, so the key is still 0.
        EXPECT_EQ(failing.Controller().curLocationKey, 0);
        EXPECT_EQ(failing.Stored("SceneController_test"),
                  R"({"lastLoadedLocation":4,"outBaseLocation":4})")
            << "no record is written: what the earlier run left stays";

        // The failed screen's way back: the same location again, now that the server answers.
        failing.remote.failWith.clear();
        // Needed for the row without a cache, and harmless for the other one.
        failing.remote.cacheFolder = failing.Folder().Path() / "cache";
        failing.ApplyRemoteSettings();
        // The reload returns to location 4 even though the controller's current key is 0.
        engine::RoutineHandle reload = failing.Controller().ReloadLocation();
        EXPECT_TRUE(reload.IsRunning()) << "the failed load no longer counts as running";
        ASSERT_TRUE(failing.StepUntilLoaded());
        // Gives the steps after the load time to finish, so that the last event can be read.
        failing.StepSeconds(0.2);
        EXPECT_EQ(failing.Controller().curLocationKey, 4);
        EXPECT_EQ(events.lines.back(), "end 4");
    }
}

TEST_F(LocationDownloadTest, AFailureAfterAnEarlierLocationLeavesItsKeyAndReloadsIt) {
    // The fixture saved location 4 as the last one. Without that record the first load goes to
    // location 2, which needs no download.
    world.Store().DeleteKey("SceneController_test");
    world.LoadMain();
    ASSERT_TRUE(world.StepUntilLoaded());
    // The failure is switched on only after location 2 is in, so it hits the next load alone.
    world.remote.failWith = "Cannot resolve destination host";
    world.ApplyRemoteSettings();
    EventTrail events(world.Controller());

    world.Controller().LoadLocation(4);
    ASSERT_TRUE(world.StepUntilLoaded());

    // The old location is unloaded before the new one has proved to load. After the failure the
    // key says 2 while no scene is there, and it is this key that the reload goes by.
    EXPECT_EQ(world.Controller().curLocationKey, 2) << "still names the unloaded location";
    EXPECT_EQ(world.Controller().CurLocationScene(), nullptr);
    engine::SceneObject& hero = engine::SceneObject::Create("Hero");
    // Far from the spawn point, so that being moved to it cannot be mistaken for standing still.
    hero.GetTransform().SetWorldPosition({50, 0, 0});
    hero.Add<PlayerController>();

    // The remote settings still fail at this point; the reload works because it asks for location
    // 2 and not for the one that failed.
    world.Controller().ReloadLocation();
    ASSERT_TRUE(world.StepUntilLoaded());
    EXPECT_EQ(events.lines.back(), "end 2");
    EXPECT_NE(world.Controller().CurLocationScene(), nullptr);
    // The hero is not yet moved when the load ends, only shortly afterwards.
    EXPECT_EQ(hero.GetTransform().WorldPosition(), glm::vec3(50, 0, 0));
    world.StepSeconds(0.1);
    EXPECT_EQ(hero.GetTransform().WorldPosition(), glm::vec3(0, 1, 0))
        << "0.1 s after the reload: one unit above the nearest spawn point";
}

TEST_F(LocationDownloadTest, ATamperedCachedFileFailsTheLoadIsRemovedAndTheRetryDownloadsIt) {
    world.LoadMain();
    world.StartAnalytics();
    // This first load is what puts the file into the cache.
    ASSERT_TRUE(world.StepUntilLoaded());
    // Leaves the remote location, so that the next request has to read the file again.
    world.Controller().LoadLocation(2);
    ASSERT_TRUE(world.StepUntilLoaded());
    // Same size, other bytes: the cache still counts the key as downloaded.
    const std::filesystem::path cached =
        world.Folder().Path() / "cache/Loc_Remote/Loc_Remote.scene.json";
    std::string bytes = ReadBytes(cached);
    ASSERT_FALSE(bytes.empty());
    // The replacement always differs from the byte it replaces: an x becomes y, anything else
    // becomes x.
    bytes[bytes.size() / 2] = bytes[bytes.size() / 2] == 'x' ? 'y' : 'x';
    WriteBytes(cached, bytes);
    // Confirms the premise: the size alone decides what counts as downloaded, so the change is not
    // seen yet.
    ASSERT_EQ(engine::RemoteContent::DownloadSize("Loc_Remote"), 0u);
    EventTrail events(world.Controller());
    // Both records are emptied, so the counts below cover only the load of the changed file.
    trail.lines.clear();
    sdk::ClearAnalytics();

    world.Controller().LoadLocation(4);
    world.StepFrames(30);

    ASSERT_EQ(trail.lines.size(), 2u);
    EXPECT_EQ(trail.lines[0], "hide") << "nothing to download: the key counted as cached";
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // The rest of the message is left open.
    EXPECT_EQ(trail.lines[1].rfind("failed Loc_Remote: ", 0), 0u) << trail.lines[1];
    // A single report: with no download there is no started report before the failed one.
    ASSERT_EQ(DownloadTrail::Analytics().size(), 1u);
    EXPECT_EQ(DownloadTrail::Analytics()[0].rfind("load failed Loc_Remote network (", 0), 0u);
    EXPECT_EQ(std::count(events.lines.begin(), events.lines.end(), "end 4"), 0);
    // The refused file has to leave the cache. Otherwise the retry would count it as downloaded
    // and be refused again.
    EXPECT_GT(engine::RemoteContent::DownloadSize("Loc_Remote"), 0u) << "the refused file is gone";
    EXPECT_EQ(world.Stored("SceneController_test"),
              R"({"lastLoadedLocation":2,"outBaseLocation":2})");

    // Back through the ring: the key is downloaded again and loads.
    world.Controller().LoadLocation(4);
    ASSERT_TRUE(world.StepUntilLoaded());
    EXPECT_EQ(world.Controller().curLocationKey, 4);
    EXPECT_EQ(events.lines.back(), "end 4");
    EXPECT_EQ(trail.lines.back(), "ended") << "downloaded again";
}

TEST_F(LocationDownloadTest, AStartOnARefusedCachedFileRaisesNoInitialisedEventAndTheRetryLoads) {
    // What an earlier run left: the key's file in the cache at full size, one byte changed.
    const std::filesystem::path server =
        world.Folder().Path() / "content/remote/server/Loc_Remote/Loc_Remote.scene.json";
    const std::filesystem::path cached =
        world.Folder().Path() / "cache/Loc_Remote/Loc_Remote.scene.json";
    std::string bytes = ReadBytes(server);
    // Again a byte that surely differs, and the length stays the same, so the file passes for a
    // complete download.
    bytes[0] = bytes[0] == '{' ? ' ' : '{';
    // No load has run yet, so the cache folder may not exist, and writing the file would not
    // create it.
    std::filesystem::create_directories(cached.parent_path());
    WriteBytes(cached, bytes);
    world.LoadMain();
    EventTrail events(world.Controller());

    world.StepUntilLoaded();
    world.StepFrames(10);

    // The failure hits the start-up routine itself here, which must end without announcing that it
    // is ready.
    EXPECT_EQ(std::count(events.lines.begin(), events.lines.end(), "inited"), 0);
    EXPECT_EQ(world.Controller().curLocationKey, 0);
    ASSERT_FALSE(trail.lines.empty());
    EXPECT_EQ(trail.lines.back().rfind("failed Loc_Remote: ", 0), 0u) << trail.lines.back();

    // The refusal removed the file, so this downloads it and loads the location that the start had
    // asked for.
    world.Controller().ReloadLocation();
    ASSERT_TRUE(world.StepUntilLoaded());
    EXPECT_EQ(world.Controller().curLocationKey, 4);
    EXPECT_EQ(events.lines.back(), "end 4");
}

// What a load that failed after its download step must leave: the failed event and report, no
// end or initialised event, no record, and a controller with nothing left running.
void ExpectTheFailedPath(LocationTestWorld& world, const EventTrail& events,
                         const DownloadTrail& downloads, const std::vector<std::string>& mentions) {
    ASSERT_FALSE(downloads.lines.empty());
    // The failure has to be the last download event, whatever came before it.
    const std::string& failed = downloads.lines.back();
    EXPECT_EQ(failed.rfind("failed Loc_Remote: ", 0), 0u) << failed;
    const std::vector<game_tests::BundleLoadReport> reports = game_tests::BundleLoadReports();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().kind, "failed");
    EXPECT_EQ(reports.back().context.at("bundle_name"), "Loc_Remote");
    const std::string reported = reports.back().context.at("error_reason").get<std::string>();
    // Exactly one entry: the failure is logged once and not again at each level it passes through.
    EXPECT_EQ(
        world.log.Count(engine::LogLevel::Error, "location scene 'Loc_Remote' did not load: "), 1u);
    // The cause has to reach all three places, so that the player's screen, the analytics and the
    // log tell the same story.
    for (const std::string& mention : mentions) {
        EXPECT_NE(failed.find(mention), std::string::npos) << failed;
        EXPECT_NE(reported.find(mention), std::string::npos) << reported;
        EXPECT_TRUE(world.log.Contains(engine::LogLevel::Error, mention)) << mention;
    }
    for (const char* success : {"end 4", "changed 4", "enter 4", "inited"}) {
        EXPECT_EQ(std::count(events.lines.begin(), events.lines.end(), success), 0) << success;
    }
    // Holds only where no location was loaded before, so callers have to fail the very first load.
    EXPECT_EQ(world.Controller().curLocationKey, 0);
    EXPECT_EQ(world.Controller().CurLocationScene(), nullptr);
    EXPECT_EQ(world.Stored("SceneController_test"),
              R"({"lastLoadedLocation":4,"outBaseLocation":4})")
        << "no record is written";

    // The controller's routines stopped with the load: nothing more is raised, and a new load is
    // taken rather than refused as one still running.
    EXPECT_FALSE(world.Controller().IsLoading());
    // The counts are compared after 30 more frames; a routine still running would have added to
    // one of them.
    const std::size_t eventsAtFailure = events.lines.size();
    const std::size_t downloadsAtFailure = downloads.lines.size();
    world.StepFrames(30);
    EXPECT_EQ(events.lines.size(), eventsAtFailure);
    EXPECT_EQ(downloads.lines.size(), downloadsAtFailure);
    // This starts a new load and so has to stay the last check. Callers must have read their own
    // trails before.
    EXPECT_TRUE(world.Controller().LoadLocation(2).IsRunning());
}

TEST(LocationBuildFailure, ADeliveredSceneThatDoesNotBuildTakesTheFailedPath) {
    const std::string scene = LocationScene(4, "Loc_Remote", {{401, true, true, 0.0f}}, 401, 401);
    std::string huge = scene;
    const std::string key = R"("locationKey": 4)";
    // Without this check a changed scene text would make the replace below throw instead of
    // failing with a clear message.
    ASSERT_NE(huge.find(key), std::string::npos);
    // Only the number changes and the rest stays valid JSON, so the refusal must come from its
    // size.
    huge.replace(huge.find(key), key.size(),
                 std::string(R"("locationKey": )") + test_support::HugeNumber);
    struct Case {
        std::string name;
        std::string text;
        // Kept to the file and the cause, so that the wording around them can change without
        // breaking the test.
        std::vector<std::string> mentions; // in the failed event, the report and the log
    };
    const char* const file = "Loc_Remote/Loc_Remote.scene.json";
    const std::vector<Case> cases = {
        {"a truncated scene", scene.substr(0, scene.size() / 2), {file, "not valid JSON"}},
        {"an unknown component type",
         R"({ "objects": [ { "id": "x", "name": "Stray", "components": [
             { "type": "NoSuchBehaviour" } ] } ] })",
         {file, "object 'x' (Stray)", "NoSuchBehaviour"}},
        {"a number past double range", huge, {file, "beyond the range of a double"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocationTestWorld world;
        world.remote.bytesPerFrame = 200;
        world.ApplyRemoteSettings();
        // Published before the main scene is loaded, since the start-up load already fetches it.
        world.PublishRemoteScene(c.text);
        world.SaveLastLocation(4);
        DownloadTrail downloads;
        world.LoadMain();
        world.StartAnalytics();
        EventTrail events(world.Controller());

        // The result is not checked here; the shared checks confirm that nothing is left running.
        world.StepUntilLoaded();

        // Started, ended and then the failure, which the shared checks look at as the last line.
        ASSERT_EQ(downloads.lines.size(), 3u);
        EXPECT_EQ(downloads.lines[0], "started");
        EXPECT_EQ(downloads.lines[1], "ended") << "the download itself succeeds";
        // The analytics follow the same order: the download is reported as completed before the
        // load is reported as failed.
        EXPECT_EQ(DownloadTrail::Analytics()[1], "load completed Loc_Remote network");
        // The whole text has to be fetched again, so the outstanding size equals its full length.
        EXPECT_EQ(engine::RemoteContent::DownloadSize("Loc_Remote"), c.text.size())
            << "the refused file left the cache, so that the retry downloads it again";
        ExpectTheFailedPath(world, events, downloads, c.mentions);
    }
}

TEST(LocationBuildFailure, AnUnreadableCatalogueAtStartTakesTheFailedPath) {
    LocationTestWorld world;
    // The text breaks off in the middle of an entry, so the catalogue cannot be parsed. It is
    // written before the main scene is loaded, because it is read at the start.
    world.Folder().Write("content/remote/catalog.json", R"({ "scenes": [ { "key": )");
    world.SaveLastLocation(4);
    DownloadTrail downloads;
    world.LoadMain();
    world.StartAnalytics();
    EventTrail events(world.Controller());

    world.StepUntilLoaded();

    EXPECT_TRUE(world.log.Contains(engine::LogLevel::Error, "remote content catalogue refused"));
    EXPECT_EQ(std::count(downloads.lines.begin(), downloads.lines.end(), "started"), 0)
        << "nothing to download without a catalogue";
    // The quotes matter. The event line begins with the bare name anyway, so only the quoted form
    // shows that the message itself names the location.
    ExpectTheFailedPath(world, events, downloads, {"'Loc_Remote'"});
}

} // namespace
} // namespace location_tests
