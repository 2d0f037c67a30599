// The world map on the bundled content, over the data of region-loop.json (the slums captured and
// its capture played on the map, a looter hired): map-travel.json opens the map in the yard, closes
// it, walks into the travel ring to the beach, and there and back again travels by the map's
// buttons, ending in the slums.
//
// What the assertions rely on: the map prefab (prefabs/Map.prefab.json) draws location 2 with
// tiles 201 to 205 and location 3 with tiles 301 and 302, under the map button's object in the
// main scene; the map opens 0.7 units in front of the main camera, so every button it shows is
// on the screen; the SDK file makes the fast-travel and close-map interstitials unavailable (a
// trip starts 0.3 s after its tap) and serves the beach. Two blockers of tile 201 open the
// closed market (tile 203) after the first loop: the market's gate (a gate blocker, 4 of
// resource 1) and the pile before the north fence (an empty blocker, 12 of resource 1, listed
// first under the tile). The map draws openable only the tiles that an empty blocker of the
// current location opens, with the cost of the first blocker found for that tile: in the slums
// 203 shows the pile's 12; on the beach no slums blocker counts, so 203 stays hidden there.

#include "tests/app/ScriptRun.h"

#include "app/RunReport.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/map_travel/travel/CatchMapRegionUI.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app_tests {
namespace {

constexpr double TravelSeconds = 42.0;
// Moments at which the map stands open and settled (its taps are at 2, 19, 27 and 35 s).
constexpr double SlumsFirst = 5.5;
constexpr double BeachFirst = 21.5;
constexpr double SlumsAgain = 29.5;
constexpr double BeachAgain = 37.5;

struct Snapshot {
    std::optional<drifters::MapReport> map;
    float catchAlpha = 0.0f;
};

const CatchMapRegionUI* CatchBanner() {
    for (const CatchMapRegionUI* banner : engine::FindAllOfType<CatchMapRegionUI>()) {
        return banner;
    }
    return nullptr;
}

class MapTravelScenario : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        temp = new TempFolder();
        loop = new ScriptRun(temp->Path() / "data", "region-loop.json", 63.0, {},
                             "region-loop.sdk.json");
        regionBefore = StoredRecord(temp->Path() / "data", "RegionData");
        travel = new ScriptRun(
            temp->Path() / "data", "map-travel.json", TravelSeconds,
            [] {
                const double now = engine::Engine::Get().GetClock().Time();
                const CatchMapRegionUI* banner = CatchBanner();
                const engine::CanvasGroup* group =
                    banner != nullptr ? banner->Object().Find<engine::CanvasGroup>() : nullptr;
                const bool shown = group != nullptr && group->Alpha() > 0.0f;
                if (shown && !catchShown) {
                    ++catchShows;
                }
                catchShown = shown;
                for (double at : {SlumsFirst, BeachFirst, SlumsAgain, BeachAgain}) {
                    if (now >= at && snapshots.count(at) == 0) {
                        Snapshot s;
                        s.map = drifters::CollectMap();
                        s.catchAlpha = group != nullptr ? group->Alpha() : 0.0f;
                        snapshots[at] = s;
                    }
                }
            },
            "map-travel.sdk.json");
        zones = StoredRecord(temp->Path() / "data", "MapCapturedZones");
        regionAfter = StoredRecord(temp->Path() / "data", "RegionData");
        tiles = StoredRecord(temp->Path() / "data", "allOpenedTiles");
    }
    static void TearDownTestSuite() {
        delete travel;
        delete loop;
        delete temp;
    }

    // The map as it stood at one of the moments above; fails the test when it was not placed.
    static const drifters::MapReport& MapAt(double at) {
        static const drifters::MapReport none;
        auto found = snapshots.find(at);
        if (found == snapshots.end() || !found->second.map) {
            ADD_FAILURE() << "no map at " << at << " s";
            return none;
        }
        return *found->second.map;
    }

    static std::map<int, std::string> States(const drifters::MapReport& map) {
        std::map<int, std::string> states;
        for (const drifters::MapTileReport& tile : map.tiles) {
            states[tile.key] = tile.state;
        }
        return states;
    }

    static inline TempFolder* temp = nullptr;
    static inline ScriptRun* loop = nullptr;
    static inline ScriptRun* travel = nullptr;
    static inline std::map<double, Snapshot> snapshots;
    static inline int catchShows = 0;
    static inline bool catchShown = false;
    static inline std::optional<nlohmann::json> regionBefore;
    static inline std::optional<nlohmann::json> regionAfter;
    static inline std::optional<nlohmann::json> zones;
    static inline std::optional<nlohmann::json> tiles;
};

TEST_F(MapTravelScenario, BothRunsEndCleanInTheSlumsWithTheMapClosed) {
    for (const ScriptRun* run : {loop, travel}) {
        ASSERT_EQ(run->code, drifters::ExitOk) << run->problems;
        EXPECT_EQ(run->summary.errors, 0u) << run->problems;
        EXPECT_EQ(run->summary.warnings, 0u) << "every tap found its button, on screen and free";
    }
    EXPECT_EQ(travel->Containing("input step").size(), 11u);
    EXPECT_EQ(travel->summary.location, 2);
    ASSERT_TRUE(travel->summary.map);
    EXPECT_FALSE(travel->summary.map->open);
    EXPECT_TRUE(travel->summary.map->travelButtons.empty()) << "the close scales them out";
    EXPECT_FALSE(travel->summary.map->countdown) << "no region was attacked";
    const nlohmann::json report = nlohmann::json::parse(drifters::ReportJson(travel->summary));
    ASSERT_TRUE(report.at("map").is_object());
    EXPECT_EQ(report.at("map").at("open"), false);
    EXPECT_EQ(report.at("map").at("tiles").size(), 7u);
    EXPECT_TRUE(report.at("map").at("countdown").is_null());
    EXPECT_EQ(loop->summary.map.has_value(), true) << "placed once the slums had loaded";
}

// Each open rebuilds the map from the save: the same opened tiles wherever it opens, the
// region's label, the hero's marker on the tile he stands on, the travel buttons only once the
// beach has been reached.
TEST_F(MapTravelScenario, EachOpenDrawsTheSavedTilesTheRegionAndTheHerosTile) {
    const std::map<int, std::string> drawn = {{201, "opened"}, {202, "opened"}, {203, "openable"},
                                              {204, "opened"}, {205, "hidden"}, {301, "hidden"},
                                              {302, "hidden"}};
    std::map<int, std::string> withBeach = drawn;
    withBeach[301] = "opened";
    std::map<int, std::string> onTheBeach = withBeach;
    onTheBeach[203] = "hidden";
    struct Case {
        double at;
        int centred;
        std::map<int, std::string> states;
        int heroTile;
        std::vector<int> travelButtons;
    };
    const std::vector<Case> cases = {
        {SlumsFirst, 2, drawn, 202, {}},
        {BeachFirst, 3, onTheBeach, 301, {2, 3}},
        {SlumsAgain, 2, withBeach, 201, {2, 3}},
        {BeachAgain, 3, onTheBeach, 301, {2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("the map at " + std::to_string(c.at) + " s");
        const drifters::MapReport& map = MapAt(c.at);
        EXPECT_TRUE(map.open);
        EXPECT_EQ(map.centredLocation, c.centred);
        EXPECT_EQ(States(map), c.states);
        const std::vector<std::vector<std::pair<int, int>>> pile = {{{1, 12}}};
        for (const drifters::MapTileReport& tile : map.tiles) {
            const bool bubble = tile.key == 203 && c.centred == 2;
            EXPECT_EQ(tile.costs, bubble ? pile : decltype(pile){})
                << "tile " << tile.key << ": only the market pile's bubble, in the slums";
        }
        ASSERT_EQ(map.regions.size(), 1u) << "the slums, the one region reached";
        EXPECT_EQ(map.regions[0].location, 2);
        EXPECT_EQ(map.regions[0].name, "Slums");
        EXPECT_EQ(map.regions[0].leader, "Leader: Brute") << "fewer than five bosses killed";
        EXPECT_EQ(map.regions[0].eliminated, "Bosses eliminated: 3/5");
        EXPECT_EQ(map.heroMarkerTile, c.heroTile);
        EXPECT_TRUE(map.heroMarkerShown);
        EXPECT_EQ(map.travelButtons, c.travelButtons);
        EXPECT_FALSE(map.countdown);
    }
    // The map marks each hired drifter of the current region at the tile where the drifter
    // itself works (its hire spot switched itself off when hired): the looter hired in
    // region-loop.json works by tile 202 at both opens in the slums; the beach has no region,
    // so no marker shows there.
    const std::pair<double, std::vector<int>> drifterTiles[] = {
        {SlumsFirst, {202}}, {BeachFirst, {}}, {SlumsAgain, {202}}};
    for (const auto& [at, expected] : drifterTiles) {
        EXPECT_EQ(MapAt(at).drifterMarkerTiles, expected) << at;
    }
    ASSERT_TRUE(tiles);
    EXPECT_EQ(tiles->at("tiles"), nlohmann::json::array({201, 202, 204, 301}))
        << "the map's saved list, each tile once";
}

// The capture screen of region-loop.json opened the map after the last kill, and the capture
// played there; the map's opens here find it stored as shown.
TEST_F(MapTravelScenario, TheCaptureOfTheSlumsPlayedOnceInTheLoopIsNotPlayedAgain) {
    EXPECT_EQ(loop->Containing("map: the region of location 2 is captured").size(), 1u);
    EXPECT_TRUE(travel->Containing("map: the region of location 2 is captured").empty())
        << "three opens in the slums, no capture";
    EXPECT_EQ(catchShows, 0) << "the banner never shows";
    for (double at : {SlumsFirst, SlumsAgain}) {
        EXPECT_EQ(snapshots[at].catchAlpha, 0.0f) << at;
    }
    ASSERT_TRUE(regionBefore && regionAfter);
    EXPECT_EQ(regionBefore->at("regionDataList").at(0).at("isCatchedOnMap"), true);
    EXPECT_EQ(regionAfter->at("regionDataList").at(0).at("isCatchedOnMap"), true);
    ASSERT_TRUE(zones);
    EXPECT_EQ(*zones,
              nlohmann::json::parse(R"({"CapturedZonesList":[{"region":0,"defenders":[1,3,2]}]})"))
        << "every killed boss's zone recorded as shown, in the kills' order";
}

TEST_F(MapTravelScenario, TheTravelButtonsCarryTheHeroToEachLocationsTravelTile) {
    std::vector<std::string> trips;
    for (const std::string& line : travel->lines) {
        if (line.rfind("fast travel", 0) == 0 || line.rfind("travel ring: the hero", 0) == 0) {
            trips.push_back(line);
        }
    }
    EXPECT_EQ(trips, (std::vector<std::string>{
                         "travel ring: the hero arrives in location 3", "fast travel to 2",
                         "fast travel: the hero arrives in location 2", "fast travel to 3",
                         "fast travel: the hero arrives in location 3", "fast travel to 2",
                         "fast travel: the hero arrives in location 2"}));
    // Each trip closes the map first and lands the hero 1 unit above the travel tile's spawn
    // point (tile 201's and tile 301's both stand at (0, 0, -4) in their locations).
    EXPECT_EQ(travel->Containing("map: closed").size(), 4u);
    EXPECT_EQ(travel->Containing("The hero is placed at (0.00, 1.00, -4.00)").size(), 4u);
    ExpectNear(travel->At(26.0), {0.0f, 0.0f, -4.0f}, 0.1f, "in the slums after the first trip");
    ExpectNear(travel->At(TravelSeconds), {0.0f, 0.0f, -4.0f}, 0.1f, "at the end");
}

TEST_F(MapTravelScenario, AWallBetweenTheCameraAndTheHeroGetsItsHole) {
    // On the walk to the ring the slums' billboard stands between the camera and the hero.
    const std::vector<std::string> opened =
        travel->Containing("cut-out: hole opens over 'Billboard'");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(travel->Containing("cut-out: hole closes").size(), 1u);
}

} // namespace
} // namespace app_tests
