// The end-of-run report (--report FILE): its members as the README lists them, from a real run of
// the executable; written also when a run ends with a refusal after it started, never for a
// refusal before; and the hero's parts that the demo hero lacks (hit points, a state driver).

#include "tests/app/AppTestSupport.h"
#include "tests/app/ExecutableSupport.h"
#include "tests/support/game/GameTestWorld.h"

#include "app/RunReport.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/characters/BandData.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/SceneController.h"
#include "game/player/combat/Damagable.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/hero/PlayerStateController.h"
#include "game/regions/income/OfflineIncomeData.h"

#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace app_tests {
namespace {

using nlohmann::json;

json ReadReport(const std::filesystem::path& file) {
    std::ifstream in(file);
    EXPECT_TRUE(in.good()) << "no report at " << file;
    return in.good() ? json::parse(in) : json();
}

TEST(Report, AFreshRunWritesEveryMemberTheReadmeDescribes) {
    TempFolder temp;
    ProcessResult result =
        RunExecutable({"run", "--content", DemoContent(), "--data", temp.Sub("data"), "--seconds",
                       "3", "--report", temp.Sub("report.json")});
    ASSERT_EQ(result.code, 0) << result.errors;
    json report = ReadReport(temp.Path() / "report.json");

    EXPECT_EQ(report.at("frames"), 180);
    EXPECT_NEAR(report.at("gameTime").get<double>(), 3.0, 1e-6);
    EXPECT_EQ(report.at("loadedScenes"), json::array({"MainScene", "Location_Slums"}));
    EXPECT_EQ(report.at("warnings"), 0);
    EXPECT_EQ(report.at("errors"), 0);
    EXPECT_EQ(report.at("location"), 2);
    // Tile 202 stays closed until the pile on the road to it is paid.
    EXPECT_EQ(report.at("openTiles"), json::array({201, 204}));
    // The market's bridge stands unpaid in the closed market; the alley's generator stands idle,
    // its lever and plate untouched, its charge unlit and its fishing spot full, its bar empty.
    EXPECT_EQ(report.at("puzzles"),
              json::parse(R"({"bridges":[{"id":"slums_market_bridge","levelsPaid":0,"levels":3,)"
                          R"("open":false}],"generators":[{"id":"slums_market_generator",)"
                          R"("isActivated":false,"running":false}],)"
                          R"("levers":[{"id":"slums_market_lever","on":false,"saved":false}],)"
                          R"("plates":[{"id":"slums_market_plate","open":false,"weight":0.0,)"
                          R"("target":2.0,"saved":false}],)"
                          R"("charges":[{"id":"slums_market_charge","exploded":false}],)"
                          R"("fishingSpots":[{"name":"Fishing Spot","bar":0.0,"barUseCount":2,)"
                          R"("hitPoints":2.0,"barShown":false,"catches":0}]})"));
    const json& hero = report.at("hero");
    ASSERT_TRUE(hero.is_object()) << hero;
    // On tile 201's spawn point since 1 s after the load, standing on the ground.
    const std::vector<double> at = hero.at("position").get<std::vector<double>>();
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 0.0, 1e-3);
    EXPECT_NEAR(at[1], 0.0, 0.05);
    EXPECT_NEAR(at[2], -4.0, 1e-3);
    EXPECT_EQ(hero.at("hp"), 100.0);
    EXPECT_EQ(hero.at("state"), "PlayerRunState");
    // The knife in hand, the pistol owned but not yet usable, no bullets and no shot fired.
    EXPECT_EQ(hero.at("weapons"), json({{"melee", "knife_1"}, {"ranged", "pistol_0"}}));
    EXPECT_EQ(hero.at("ammo"), 0);
    EXPECT_EQ(report.at("shots"), 0);
    EXPECT_EQ(report.at("quests"), json::array()) << "no quest held";
    EXPECT_TRUE(report.at("pet").is_null()) << "a fresh hero owns no pet";
    // The slums region's record (saved 1 s after it starts), still the gang's, and no attack.
    EXPECT_EQ(report.at("regions"), json::array({{{"location", 2},
                                                  {"type", 0},
                                                  {"isPlayerRegion", false},
                                                  {"stock", json::object()}}}));
    EXPECT_EQ(report.at("regionAttack"), nullptr);
    // The yard's three bosses, on their closed tile, whole and open to harm.
    const auto boss = [](const char* name, const char* pattern) {
        return json{{"name", name},      {"pattern", pattern}, {"band", 2},
                    {"hitPoints", 12.0}, {"immune", false},    {"dead", false}};
    };
    EXPECT_EQ(report.at("bosses"),
              json::array({boss("Region Boss 1 Brute North", "CircleRegionBossAttack"),
                           boss("Region Boss 2 Brute East", "CircleBulletRegionBossAttack"),
                           boss("Region Boss 3 Brute West", "RotateRegionBossAttack")}));
    // The map is placed once the slums have loaded, and nobody has opened it.
    const json& map = report.at("map");
    ASSERT_TRUE(map.is_object()) << map;
    EXPECT_EQ(map.at("open"), false);
    EXPECT_TRUE(map.at("centredLocation").is_null());
    ASSERT_EQ(map.at("tiles").size(), 7u) << "tiles 201 to 205, 301 and 302";
    for (const json& tile : map.at("tiles")) {
        EXPECT_EQ(tile.at("state"), "hidden") << tile;
    }
    EXPECT_EQ(map.at("regions"), json::array());
    EXPECT_TRUE(map.at("heroMarker").is_null()) << "on no tile before the first open";
    EXPECT_EQ(map.at("travelButtons"), json::array());
    EXPECT_TRUE(map.at("countdown").is_null());
    // The follow camera 12 m above and 9 m behind the hero, looking down at a point 1 m above it.
    const json& camera = report.at("camera");
    ASSERT_TRUE(camera.is_object()) << camera;
    EXPECT_EQ(camera.at("virtualCamera"), "Player Follow Camera");
    EXPECT_EQ(camera.at("state"), "PlayerFollow");
    EXPECT_EQ(camera.at("blending"), false);
    const std::vector<double> seat = camera.at("position").get<std::vector<double>>();
    ASSERT_EQ(seat.size(), 3u);
    EXPECT_NEAR(seat[0], at[0], 1e-3);
    EXPECT_NEAR(seat[1], at[1] + 12.0, 1e-3);
    EXPECT_NEAR(seat[2], at[2] - 9.0, 1e-3);
    const std::vector<double> turn = camera.at("rotation").get<std::vector<double>>();
    ASSERT_EQ(turn.size(), 3u);
    EXPECT_NEAR(turn[0], glm::degrees(std::atan2(11.0, 9.0)), 0.05);
    EXPECT_NEAR(turn[1], 0.0, 1e-3) << "facing straight ahead: the stick's up walks north";
    // Every resource type of the catalogue, held at 0 by a fresh hero, keyed by its number.
    const json& inventory = report.at("inventory");
    ASSERT_TRUE(inventory.is_object());
    EXPECT_TRUE(inventory.contains("1")) << inventory;
    for (const auto& [type, count] : inventory.items()) {
        EXPECT_EQ(std::to_string(std::stoi(type)), type);
        EXPECT_EQ(count, 0) << type;
    }
    // The keys the run wrote, sorted, and each of them in the store afterwards.
    const json& written = report.at("storeKeysWritten");
    ASSERT_TRUE(written.is_array());
    std::vector<std::string> keys = written.get<std::vector<std::string>>();
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    // The hero's cloth: the remapping's flag, the worn record and the collection (every start).
    for (const char* key :
         {"IsDataMigrated", "slums_tile_201", "max_location", "SomeBossCloth_BossPacks",
          "PlayerClothController_Hero", "PlayerClothInventorydataSaveKey"}) {
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
    }
    auto store = engine::PreferenceStore::OpenReadOnly(temp.Path() / "data");
    for (const std::string& key : keys) {
        EXPECT_TRUE(store->HasKey(key)) << key;
    }
    EXPECT_EQ(report.at("exitCode"), 0);
    EXPECT_TRUE(report.at("run").is_string());
}

TEST(Report, ARunRefusedAfterItStartedStillReportsAndOneRefusedBeforeReportsNothing) {
    TempFolder temp;
    std::filesystem::copy(DemoContent(), temp.Path() / "content",
                          std::filesystem::copy_options::recursive);
    // The location's death drops name it: the run stops with exit 2 as the location loads.
    std::filesystem::remove(temp.Path() / "content" / "prefabs" / "DropItem.prefab.json");

    ProcessResult broken =
        RunExecutable({"run", "--content", temp.Sub("content"), "--data", temp.Sub("data"),
                       "--seconds", "3", "--report", temp.Sub("broken.json")});
    ProcessResult early =
        RunExecutable({"run", "--content", DemoContent(), "--data", temp.Sub("data"), "--seconds",
                       "0.001", "--report", temp.Sub("early.json")});

    EXPECT_EQ(broken.code, drifters::ExitUsage);
    json report = ReadReport(temp.Path() / "broken.json");
    EXPECT_EQ(report.value("exitCode", -1), drifters::ExitUsage);
    EXPECT_GT(report.value("frames", 0), 0);
    EXPECT_LT(report.value("frames", 1000), 180);
    EXPECT_EQ(report.value("errors", 0), 1);
    EXPECT_EQ(report.value("loadedScenes", json()), json::array({"MainScene"}));
    EXPECT_TRUE(report.value("hero", json()).is_object());
    EXPECT_EQ(early.code, drifters::ExitUsage);
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "early.json"));
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "early.json.partial"));
}

// Links planted at the report's names: the report is written where it is named, a link at the
// temporary name beside it is never followed, a link at the name itself is replaced by the report,
// and the targets keep what they held.
TEST(Report, IsWrittenWhereItIsNamedAndNeverThroughAPlantedLink) {
    TempFolder temp;
    temp.Write("precious", "a file the report must not touch\n");
    temp.Write("also-precious", "another\n");
    const std::filesystem::path partialLink = temp.Path() / "planted.json.partial";
    const std::filesystem::path namedLink = temp.Path() / "linked.json";
    std::filesystem::create_symlink(temp.Path() / "precious", partialLink);
    std::filesystem::create_symlink(temp.Path() / "also-precious", namedLink);

    for (const char* name : {"planted.json", "linked.json"}) {
        SCOPED_TRACE(name);
        MainResult result = CallMain({"run", "--content", DemoContent(), "--data", temp.Sub("data"),
                                      "--frames", "2", "--quiet", "--report", temp.Sub(name)});
        EXPECT_EQ(result.code, drifters::ExitOk) << result.errors;
        EXPECT_TRUE(
            std::filesystem::is_regular_file(std::filesystem::symlink_status(temp.Path() / name)));
        EXPECT_EQ(ReadReport(temp.Path() / name).value("frames", 0), 2);
    }
    std::ifstream precious(temp.Path() / "precious");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(precious), {}),
              "a file the report must not touch\n");
    std::ifstream alsoPrecious(temp.Path() / "also-precious");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(alsoPrecious), {}), "another\n");
    EXPECT_TRUE(std::filesystem::is_symlink(partialLink)) << "the planted link is left alone";
    // Nothing else is left beside the reports: no temporary file.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(temp.Path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"also-precious", "data", "linked.json", "planted.json",
                                        "planted.json.partial", "precious"}));
}

// A hero as later work builds it: hit points and a state driver, first without a running state.
class HeroReport : public ::testing::Test {
protected:
    void SetUp() override {
        Singleton::CreateSingleton();
        // The state chain reads the current location's resources from the scene controller.
        Singleton::AddSingleton(engine::SceneObject::Create("Scene").Add<SceneController>());
        bands->bandEnemesEditor = {{BandData::PlayerBand, {2}}};
        Singleton::AddSingleton(*bands);
        Singleton::AddSingleton(*income);
        engine::SceneObject& object = engine::SceneObject::Create("Player");
        object.GetTransform().SetWorldPosition({1.5f, 0.0f, -2.25f});
        hero = &object.Add<PlayerController>();
        object.Add<Damagable>().Initialization(hero, 5, 40.0f, 50.0f,
                                               std::numeric_limits<float>::infinity(), nullptr);
        driver = &object.Add<PlayerStateController>();
        driver->possibleStates = {{StatesEnum::Idle, true}};
    }
    json Report() const {
        drifters::RunSummary summary;
        drifters::CollectGameState(summary);
        return json::parse(drifters::ReportJson(summary));
    }

    game_tests::GameTestWorld world;
    std::shared_ptr<BandData> bands = std::make_shared<BandData>();
    std::shared_ptr<OfflineIncomeData> income = std::make_shared<OfflineIncomeData>();
    MarkerList items, mellee, range;
    PlayerController* hero = nullptr;
    PlayerStateController* driver = nullptr;
};

TEST_F(HeroReport, ShowsTheHitPointsAndTheRunningStateOnceTheHeroHasThem) {
    json before = Report();
    EXPECT_EQ(before.at("hero").at("position"), json::array({1.5, 0.0, -2.25}));
    EXPECT_EQ(before.at("hero").at("hp"), 40.0);
    EXPECT_TRUE(before.at("hero").at("state").is_null()) << "no state runs yet";
    // A scene controller that has loaded no location yet: no location and no tiles.
    EXPECT_TRUE(before.at("location").is_null());
    EXPECT_EQ(before.at("openTiles"), json::array());
    EXPECT_EQ(before.at("inventory"), json::object());

    driver->Initialization(hero, nullptr, nullptr, nullptr, items, mellee, range);
    driver->CalculateState();
    EXPECT_EQ(Report().at("hero").at("state"), "PlayerRunState");
}

TEST(HeroReportWithoutAHero, SaysNull) {
    game_tests::GameTestWorld world;
    Singleton::CreateSingleton();
    drifters::RunSummary summary;
    drifters::CollectGameState(summary);
    json report = json::parse(drifters::ReportJson(summary));
    EXPECT_TRUE(report.at("hero").is_null());
    EXPECT_TRUE(report.at("location").is_null());
}

} // namespace
} // namespace app_tests
