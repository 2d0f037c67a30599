// The reach test: every shipped input script played as a person plays it (in the order their
// comments require, over one data folder per chain, with their SDK files), and every registered
// content component type created by at least one of those runs (the reports' `components`),
// unless it is listed below with the reason no run creates it.
//
// The chains run as child processes of the real drifters, several at once, each for the least
// game time its scripts need (the seconds the README gives them). Each run must end clean: no
// warning, no error, exit 0 under --strict.

#include "tests/app/AppTestSupport.h"
#include "tests/app/ExecutableSupport.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace app_tests {
namespace {

// One run of a chain: its script (empty: no script, the stick rests), its seconds, its SDK file.
struct Step {
    std::string script;
    double seconds = 0.0;
    std::string sdk;
    // The warnings the run is known to log (its own test, or the report, says which).
    int warnings = 0;
    // Stored before the run with `drifters prefs set KEY VALUE`, as the script's comment asks.
    std::vector<std::pair<std::string, std::string>> prefs = {};
};

// Runs that share one data folder, in order: a later one continues the saved game of the one
// before it.
struct Chain {
    std::string name;
    std::vector<Step> steps;
};

// Every shipped script and SDK file, in the chains their comments ask for.
const std::vector<Chain>& Chains() {
    static const std::vector<Chain> chains = {
        {"first loop, then the walk across",
         {{"first-loop.json", 13.0, ""}, {"walk-across.json", 13.0, ""}}},
        {"walk off the edge", {{"walk-off-the-edge.json", 8.0, ""}}},
        {"the boat yard, then the boat, the cart and the truck",
         {{"boat-build.json", 24.0, ""}, {"boat-ride.json", 36.0, ""}}},
        {"fight the guard", {{"fight-the-guard.json", 12.0, ""}}},
        {"gang fight", {{"gang-fight.json", 50.0, ""}}},
        {"guard level-up", {{"guard-level-up.json", 20.0, ""}}},
        {"free the dog", {{"free-the-dog.json", 27.5, ""}}},
        {"region loop, then its offline pay",
         {{"region-loop.json", 63.0, "region-loop.sdk.json"},
          {"region-offline.json", 6.0, "region-offline.sdk.json"}}},
        {"region loop, then the counter-attack beaten off",
         {{"region-loop.json", 63.0, "region-loop.sdk.json"},
          {"region-attack.json", 135.0, "region-attack.sdk.json"}}},
        {"region loop, then the counter-attack lost on the beach",
         {{"region-loop.json", 63.0, "region-loop.sdk.json"},
          {"region-attack-lost.json", 406.0, "region-attack.sdk.json", 1}}},
        {"region loop, then the boss patterns on the beach, the way back and the beach again",
         {{"region-loop.json", 63.0, "region-loop.sdk.json"},
          {"boss-patterns.json", 36.0, "travel-ring.sdk.json"},
          {"beach-return.json", 12.0, ""},
          {"boss-patterns-again.json", 24.0, "travel-ring.sdk.json"}}},
        {"region loop, then the map and fast travel",
         {{"region-loop.json", 63.0, "region-loop.sdk.json"},
          {"map-travel.json", 42.0, "map-travel.sdk.json"}}},
        {"statue stage, then built",
         {{"statue-stage.json", 30.0, ""}, {"", 5.0, "statue-built.sdk.json"}}},
        {"travel ring, then the restart on the beach and the walk back",
         {{"travel-ring.json", 30.0, "travel-ring.sdk.json"}, {"beach-return.json", 12.0, ""}}},
        {"travel ring offline",
         {{"travel-ring-offline.json", 30.0, "travel-ring-offline.sdk.json", 1}}},
        {"workbench upgrade", {{"workbench-upgrade.json", 20.0, ""}}},
        {"pick-up and water can", {{"pick-up.json", 12.0, ""}}},
        {"ad count-down", {{"ad-countdown.json", 16.0, "ad-countdown.sdk.json"}}},
        {"no ads", {{"no-ads.json", 8.0, "no-ads.sdk.json"}}},
        {"ranged fight", {{"ranged-fight.json", 30.0, ""}}},
        {"docks guns", {{"docks-guns.json", 32.0, ""}}},
        {"collect quest",
         {{"quest-collect.json", 17.0, ""}, {"quest-collect-return.json", 19.0, ""}}},
        {"kill quest, then the shovel quest, then the shelter and its reward",
         {{"quest-kill.json", 41.0, ""},
          {"quest-shovel.json", 20.0, ""},
          {"quest-shelter.json", 10.0, ""},
          {"quest-shelter-return.json", 22.0, ""}}},
        {"market gate, then the market loaded open",
         {{"market-gate.json", 22.0, ""}, {"market-return.json", 7.0, ""}}},
        {"market bridge, then the bridge loaded open, the generator, the generator loaded running",
         {{"market-bridge.json", 56.0, ""},
          {"", 4.0, ""},
          {"market-generator.json", 9.0, ""},
          {"", 2.0, ""}}},
        {"market bridge, then the alley's puzzles, then the puzzles loaded",
         {{"market-bridge.json", 56.0, ""}, {"market-puzzles.json", 31.0, ""}, {"", 3.0, ""}}},
        {"market bridge, then the fishing spot with an extra-drop perk, then the spot again",
         {{"market-bridge.json", 56.0, ""},
          {"market-fishing.json",
           18.0,
           "",
           0,
           {{"Modifiers_Data", R"({"extraDrop":{"value":0.5,"defaultValue":0,"maxValue":1}})"}}},
          {"", 3.0, ""}}},
        {"first loop, then the raft ride",
         {{"first-loop.json", 13.0, ""}, {"raft-ride.json", 24.0, ""}}},
        {"region loop, then the captive freed and the key gate, then him gone at load",
         {{"region-loop.json", 63.0, "region-loop.sdk.json"},
          {"captive.json", 30.0, "captive.sdk.json"},
          {"", 6.0, "captive.sdk.json"}}},
        {"cloth drop, then the member gone at load",
         {{"cloth-drop.json", 40.0, ""}, {"", 3.0, ""}}},
        {"perks spot with tickets and a third-rank hero",
         {{"perks-spot.json",
           8.0,
           "",
           0,
           {{"RewardTickets", R"({"currentValue":12})"}, {"PlayerXP", R"({"playerXP":30})"}}}}},
    };
    return chains;
}

// The registered types no shipped run creates, each with its reason. Keep it short and honest:
// a type belongs here only when it cannot be placed (a base, an editor aid), when what drives it
// is not built yet (named), or when the work that places it is named.
const std::map<std::string, std::string>& Unreached() {
    static const std::map<std::string, std::string> unreached = {
        // Bases: only their kinds are placed.
        {"StateControllerBase", "base of the state controllers; its kinds are placed"},
        // Editor and test aids.
        {"StateTester", "editor aid that forces a state chain's state by hand"},
        {"TestEaseNavMeshPath", "development aid that draws a smoothed navigation path"},
        {"TESTInteractablearea", "designers' aid that logs every marker in its area as an error "
                                 "line, so it cannot stand in a strict run"},
        // What drives or completes them is not built yet.
        {"AttackEnemyClothController", "dresses gang members sent against a captured region: "
                                       "no shipped run sends a wave of them yet"},
        {"PetDropClothItem", "spawned by the dug-up chest, which is not built"},
        {"IAPVendor", "the offer vendor: only its four events are built; the vendor itself "
                      "comes with the shop"},
        {"VendorDialogEnabler", "speaks for the offer vendor, which comes with the shop"},
        {"CharacterInventoryRenderer", "the cloth inventory screen's preview, not built"},
        {"PetInventoryRenderer", "the cloth inventory screen's preview pet, not built"},
        {"PetClothPartUI", "a cell of the cloth inventory screen, which is not built"},
        {"WeaponBar", "the weapon picture of the offer screen, which is not built"},
        {"FiremanRegionBossBullet", "the flame ball; the demo's shooter and ring fire the plain "
                                    "bullet"},
        // Boss patterns whose templates stand under content/prefabs for the tests; the demo's
        // locations place the slams, the spin, the shooter and the charger.
        {"FiremanShootRegionBossAttack", "the flame; a boss template under content/prefabs"},
        {"LineRegionBossAttack", "the one-strip slam; a boss template under content/prefabs"},
        {"SomeLineRegionBossAttack", "the several-strip slam; a boss template under "
                                     "content/prefabs"},
        {"LineRun_SomeLine_RegionBossAttack", "the charge by turns with a slam; a boss template "
                                              "under content/prefabs"},
        {"BendHummerRegionBossAttack", "the two hammers; a boss template under content/prefabs"},
        {"MapCameraMoveController", "a camera rig built and tested but placed nowhere: the "
                                    "demo's map pans by its own touch control"},
        {"MapLocationController", "marks a map object with its location key for the map's "
                                  "authors; nothing reads it while the game runs"},
        {"CraftWorkbench", "only its table is built; crafting comes with the location mechanics"},
        {"TraderInteractableObjectMarker", "what trader gang members walk to; the demo's looters "
                                           "sell only under money-only income, which its remote "
                                           "settings switch off"},
        {"CartInteractableObjectMarker", "the cart it marks for the hero's states is not built"},
        {"PalletTrackInteractableObjectMarker", "the pallet truck it marks for the hero's states "
                                                "is not built"},
        // A second start.
        {"MainSceneLoader", "the other start (the first build scene at once, replacing every "
                            "scene); the demo starts through the loading scene's controller"},
    };
    return unreached;
}

struct Outcome {
    std::string run;
    int warnings = 0;
    int code = -1;
    std::string problems;
    nlohmann::json report;
};

std::vector<Outcome> PlayChain(const Chain& chain, const std::filesystem::path& folder) {
    std::vector<Outcome> outcomes;
    const std::filesystem::path input = std::filesystem::path(DemoContent()) / "input";
    for (std::size_t i = 0; i < chain.steps.size(); ++i) {
        const Step& step = chain.steps[i];
        for (const auto& [key, value] : step.prefs) {
            ProcessResult set =
                RunExecutable({"prefs", "--data", (folder / "data").string(), "set", key, value});
            EXPECT_EQ(set.code, 0) << chain.name << ": prefs set " << key << ": " << set.errors;
        }
        const std::filesystem::path report = folder / ("report-" + std::to_string(i) + ".json");
        std::vector<std::string> arguments{"run",
                                           "--content",
                                           DemoContent(),
                                           "--data",
                                           (folder / "data").string(),
                                           "--seconds",
                                           std::to_string(step.seconds),
                                           "--report",
                                           report.string(),
                                           "--strict",
                                           "--quiet"};
        if (!step.script.empty()) {
            arguments.insert(arguments.end(), {"--input", (input / step.script).string()});
        }
        if (!step.sdk.empty()) {
            arguments.insert(arguments.end(), {"--sdk", (input / step.sdk).string()});
        }
        ProcessResult result = RunExecutable(arguments);
        Outcome outcome;
        outcome.run = chain.name + ", run " + std::to_string(i + 1) + " (" +
                      (step.script.empty() ? "no script" : step.script) + ")";
        outcome.code = result.code;
        outcome.warnings = step.warnings;
        outcome.problems = result.errors;
        std::ifstream in(report);
        if (in) {
            outcome.report = nlohmann::json::parse(in, nullptr, false);
        }
        outcomes.push_back(std::move(outcome));
    }
    return outcomes;
}

TEST(Reach, EveryShippedInputFileIsPlayedByAChain) {
    std::set<std::string> listed;
    for (const Chain& chain : Chains()) {
        for (const Step& step : chain.steps) {
            if (!step.script.empty()) {
                listed.insert(step.script);
            }
            if (!step.sdk.empty()) {
                listed.insert(step.sdk);
            }
        }
    }
    std::set<std::string> shipped;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(DemoContent()) / "input")) {
        shipped.insert(entry.path().filename().string());
    }
    for (const std::string& file : shipped) {
        EXPECT_TRUE(listed.count(file) == 1) << file << " is shipped but played by no chain";
    }
    for (const std::string& file : listed) {
        EXPECT_TRUE(shipped.count(file) == 1) << file << " is played but not shipped";
    }
}

TEST(Reach, EveryContentTypeIsCreatedByAShippedRunOrListedWithItsReason) {
    TempFolder temp;
    std::vector<std::vector<Outcome>> results(Chains().size());
    {
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < Chains().size(); ++i) {
            const std::filesystem::path folder = temp.Path() / ("chain-" + std::to_string(i));
            std::filesystem::create_directories(folder);
            threads.emplace_back(
                [&results, i, folder] { results[i] = PlayChain(Chains()[i], folder); });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
    }

    std::map<std::string, std::size_t> created;
    for (const std::vector<Outcome>& chain : results) {
        for (const Outcome& outcome : chain) {
            SCOPED_TRACE(outcome.run);
            EXPECT_EQ(outcome.code, 0) << outcome.problems;
            ASSERT_TRUE(outcome.report.is_object()) << "no report";
            EXPECT_EQ(outcome.report.at("warnings"), outcome.warnings);
            EXPECT_EQ(outcome.report.at("errors"), 0);
            ASSERT_TRUE(outcome.report.at("components").is_object());
            for (const auto& [name, count] : outcome.report.at("components").items()) {
                created[name] += count.get<std::size_t>();
            }
        }
    }
    ASSERT_FALSE(created.empty());
    for (const auto& [name, count] : created) {
        const bool excused = Unreached().count(name) == 1;
        if (count == 0) {
            EXPECT_TRUE(excused) << name << " is registered for content but no shipped run "
                                 << "creates one: place it and reach it, or list it with its "
                                 << "reason";
        } else {
            EXPECT_FALSE(excused) << name << " is created by a shipped run now: take it off the "
                                  << "list of unreached types";
        }
    }
    for (const auto& [name, reason] : Unreached()) {
        EXPECT_EQ(created.count(name), 1u) << name << " is listed but not registered: " << reason;
    }
}

} // namespace
} // namespace app_tests
