// The travel ring of the slums on the bundled content, two shipped scripts on fresh data folders.
// travel-ring.json walks the hero into the ring west of tile 201's spawn point: the ring fills for
// 2 s, the beach (location 3, remote content) downloads in chunks (its SDK file slows the server
// to 4096 bytes a frame) and loads, and the hero stands at the beach's spawn point. In
// travel-ring-offline.json the content server cannot be reached (its SDK file): the download
// fails, the failed screen shows, and its button loads the slums again, the last location that
// loaded, with the hero at their spawn point. beach-return.json is the restart after the online
// trip, over its data: the game starts on the beach (from the download cache), the surf shakes
// the camera once, and the beach's own ring takes the hero back to the slums, where the later
// scripts' places (the statue, the workbench, the region) are.
//
// The ring stands in tile 201, south-west of its spawn point and away from the other scripts'
// paths: a 1.2 m area, the ring, the beach's name and the start-end trigger "Passage" (end 2, start
// 3).

#include "tests/app/ScriptRun.h"

#include "engine/core/Engine.h"
#include "game/foundation/world/SceneController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace app_tests {
namespace {

constexpr double RunSeconds = 30.0;
constexpr double BackSeconds = 12.0;
constexpr const char* ControllerRecord = "SceneController_4b1e9d";
const glm::vec3 SlumsSpawn{0.0f, 0.0f, -4.0f};
const glm::vec3 BeachSpawn{0.0f, 0.0f, -4.0f}; // tile 301's

class TravelRingScenario : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        temp = new TempFolder();
        online = new ScriptRun(
            temp->Path() / "online", "travel-ring.json", RunSeconds,
            [] {
                auto* scenes = Singleton::TryGetSingleton<SceneController>();
                const double now = engine::Engine::Get().GetClock().Time();
                // Past the start-up load, the first load is the ring's.
                if (scenes != nullptr && scenes->IsLoading() && loadStartedAt < 0.0 && now > 2.0) {
                    loadStartedAt = now;
                }
            },
            "travel-ring.sdk.json");
        onlineRecord = StoredRecord(temp->Path() / "online", ControllerRecord);
        offline = new ScriptRun(temp->Path() / "offline", "travel-ring-offline.json", RunSeconds,
                                {}, "travel-ring-offline.sdk.json");
        offlineRecord = StoredRecord(temp->Path() / "offline", ControllerRecord);
        back = new ScriptRun(temp->Path() / "online", "beach-return.json", BackSeconds);
        backRecord = StoredRecord(temp->Path() / "online", ControllerRecord);
    }
    static void TearDownTestSuite() {
        delete back;
        delete offline;
        delete online;
        delete temp;
    }

    static inline TempFolder* temp = nullptr;
    static inline ScriptRun* online = nullptr;
    static inline ScriptRun* offline = nullptr;
    static inline std::optional<nlohmann::json> onlineRecord;
    static inline std::optional<nlohmann::json> offlineRecord;
    static inline ScriptRun* back = nullptr;
    static inline std::optional<nlohmann::json> backRecord;
    // The time of the first frame after the start-up load at which a load runs: the ring's.
    static inline double loadStartedAt = -1.0;
};

TEST_F(TravelRingScenario, BothRunsEndCleanWithEveryStepPlayed) {
    ASSERT_EQ(online->code, drifters::ExitOk) << online->problems;
    ASSERT_EQ(offline->code, drifters::ExitOk) << offline->problems;
    EXPECT_EQ(online->summary.errors, 0u);
    EXPECT_EQ(online->summary.warnings, 0u) << "the beach's builders read their build queue";
    EXPECT_EQ(offline->summary.errors, 0u) << "a failed download is a warning, not an error";
    EXPECT_EQ(online->Containing("input step").size(), 3u);
    EXPECT_EQ(offline->Containing("input step").size(), 4u);
    EXPECT_TRUE(offline->Containing("Tap on").empty()) << "the retry button was live";
}

TEST_F(TravelRingScenario, TheRingFillsForTwoSecondsThenTheBeachDownloadsAndLoads) {
    const std::vector<std::string> entered =
        online->Containing("travel ring 'Travel Ring Beach': the hero stepped in");
    ASSERT_EQ(entered.size(), 1u);
    ASSERT_EQ(
        online->Containing("travel ring 'Travel Ring Beach': full, loading location 3").size(), 1u);
    EXPECT_TRUE(online->Containing("the ring drains").empty());
    EXPECT_LT(FirstLine(*online, "stepped in"), FirstLine(*online, "location 3: load started"));
    EXPECT_LT(FirstLine(*online, "location download started"),
              FirstLine(*online, "location download ended"));
    EXPECT_LT(FirstLine(*online, "download screen: shown"),
              FirstLine(*online, "download screen: hidden"));
    EXPECT_LT(FirstLine(*online, "location 3: loaded"),
              FirstLine(*online, "travel ring: the hero arrives in location 3"));
    EXPECT_EQ(
        online->Containing("location trigger 'Passage': the hero passes (end 2, start 3)").size(),
        1u);
    EXPECT_EQ(online->Containing("location_stared").size(), 1u) << "the beach's start reported";
    ASSERT_TRUE(onlineRecord);
    EXPECT_EQ(onlineRecord->at("lastLoadedLocation"), 3);
}

TEST_F(TravelRingScenario, TheHeroStandsAtTheBeachsSpawnPoint) {
    ASSERT_TRUE(online->summary.location);
    EXPECT_EQ(*online->summary.location, 3);
    ASSERT_TRUE(online->summary.hero);
    ExpectNear(online->summary.hero->position, BeachSpawn, 0.05f, "at the end of the run");
    // The ring's place is 6 m west and 4 m south of the slums' spawn point.
    ASSERT_GT(loadStartedAt, 0.0);
    ExpectNear(online->At(loadStartedAt), {-6.0f, 0.0f, -8.0f}, 1.2f, "in the ring at the load");
    EXPECT_EQ(std::count(online->summary.openTiles.begin(), online->summary.openTiles.end(), 301),
              1);
}

// Each load's line lists the open tiles of the location just loaded, as the report does: the
// beach's without the slums' tiles the trip left behind, the reloaded slums' without repeats.
TEST_F(TravelRingScenario, EachLoadedLineListsTheOpenTilesOfTheLocationAsTheReportDoes) {
    EXPECT_EQ(online->Containing("location 2: loaded, open tiles: [ 201, 204 ]").size(), 1u);
    const std::vector<std::string> beach = online->Containing("location 3: loaded");
    ASSERT_EQ(beach.size(), 1u);
    EXPECT_NE(beach[0].find("open tiles: [ 301 ]"), std::string::npos) << beach[0];
    EXPECT_EQ(online->summary.openTiles, (std::vector<int>{301}));

    const std::vector<std::string> slums = offline->Containing("location 2: loaded");
    ASSERT_EQ(slums.size(), 2u) << "the start-up and the reload";
    for (const std::string& line : slums) {
        EXPECT_NE(line.find("open tiles: [ 201, 204 ]"), std::string::npos) << line;
    }
    EXPECT_EQ(offline->summary.openTiles, (std::vector<int>{201, 204}));
}

TEST_F(TravelRingScenario, AFailedDownloadShowsTheFailedScreenAndItsButtonReloadsTheSlums) {
    const std::vector<std::string> warnings = offline->log.Messages(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u) << "the failure is the run's one warning";
    EXPECT_NE(warnings[0].find("location download of 'Location_Beach' failed: Cannot connect to "
                               "destination host"),
              std::string::npos)
        << warnings[0];
    EXPECT_EQ(offline->Containing("download failed screen: shown for 'Location_Beach'").size(), 1u);
    EXPECT_EQ(offline->Containing("travel ring: location 3 did not load").size(), 1u);
    EXPECT_TRUE(offline->Containing("the hero arrives").empty());
    EXPECT_LT(FirstLine(*offline, "download failed screen: shown"),
              FirstLine(*offline, "tap 'Download Retry'"));
    EXPECT_LT(FirstLine(*offline, "tap 'Download Retry'"),
              FirstLine(*offline, "download failed screen: back, reloading location 2"));
    EXPECT_EQ(offline->Containing("location 2: load started").size(), 2u)
        << "the start-up and the reload";
    EXPECT_EQ(offline->Containing("location 2: loaded").size(), 2u);
    EXPECT_LT(FirstLine(*offline, "download failed screen: back"),
              FirstLine(*offline, "download screen: hidden, a new load starts"));

    ASSERT_TRUE(offline->summary.location);
    EXPECT_EQ(*offline->summary.location, 2);
    ASSERT_TRUE(offline->summary.hero);
    ExpectNear(offline->summary.hero->position, SlumsSpawn, 0.05f, "back at the slums' spawn");
    ASSERT_TRUE(offlineRecord);
    EXPECT_EQ(offlineRecord->at("lastLoadedLocation"), 2) << "the failed load wrote nothing";
}

TEST_F(TravelRingScenario, ARestartOnTheBeachWalksBackToTheSlumsThroughTheBeachsRing) {
    ASSERT_EQ(back->code, drifters::ExitOk) << back->problems;
    EXPECT_EQ(back->summary.errors, 0u);
    EXPECT_EQ(back->summary.warnings, 0u);
    EXPECT_EQ(back->Containing("input step").size(), 3u);
    EXPECT_EQ(back->Containing("location 3: load started").size(), 1u) << "the restart's start";
    EXPECT_TRUE(back->Containing("location download started").empty()) << "from the cache";
    EXPECT_EQ(back->Containing("first shaker 'Surf': fires its impulse (the camera shakes)").size(),
              1u);
    EXPECT_EQ(back->Containing("travel ring 'Travel Ring Slums': the hero stepped in").size(), 1u);
    EXPECT_EQ(back->Containing("travel ring 'Travel Ring Slums': full, loading location 2").size(),
              1u);
    EXPECT_LT(FirstLine(*back, "full, loading location 2"), FirstLine(*back, "location 2: loaded"));
    EXPECT_LT(FirstLine(*back, "location 2: loaded"),
              FirstLine(*back, "travel ring: the hero arrives in location 2"));

    ASSERT_TRUE(back->summary.location);
    EXPECT_EQ(*back->summary.location, 2);
    ASSERT_TRUE(back->summary.hero);
    ExpectNear(back->summary.hero->position, SlumsSpawn, 0.05f, "at the slums' spawn point");
    ASSERT_TRUE(backRecord);
    EXPECT_EQ(backRecord->at("lastLoadedLocation"), 2) << "the next start is in the slums";
}

} // namespace
} // namespace app_tests
