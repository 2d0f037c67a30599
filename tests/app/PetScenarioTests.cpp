// The hero's dog in the demo: a saved game whose dog was freed (its record stored before the run,
// as the freeing run leaves it) spawns the dog beside the hero at the start, the cage on tile 201
// stands open and empty, and the dog follows the hero through a shipped walk and stops beside it.
// The same runs without the record: no pet, and the guard's death alone leaves the dog caged.

#include "tests/app/AppTestSupport.h"
#include "tests/app/ExecutableSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace app_tests {
namespace {

using nlohmann::json;

json PlayScript(const TempFolder& temp, const std::string& script, double seconds,
                ProcessResult& out) {
    const std::string report = temp.Sub("report-" + script);
    out = RunExecutable({"run", "--content", DemoContent(), "--data", temp.Sub("data"), "--seconds",
                         std::to_string(seconds), "--input",
                         (std::filesystem::path(DemoContent()) / "input" / script).string(),
                         "--report", report, "--strict"});
    std::ifstream in(report);
    return in.good() ? json::parse(in) : json();
}

double Flat(const json& a, const json& b) {
    return std::hypot(a[0].get<double>() - b[0].get<double>(),
                      a[2].get<double>() - b[2].get<double>());
}

TEST(PetScenario, ASavedDogComesBackBesideTheHeroFindsTheCageOpenAndFollowsTheWalk) {
    TempFolder temp;
    ProcessResult set = RunExecutable({"prefs", "--data", temp.Sub("data"), "set", "PetData",
                                       R"({"playerPets":[1],"selectedPet":1})"});
    ASSERT_EQ(set.code, 0) << set.errors;
    ProcessResult result;
    json report = PlayScript(temp, "walk-across.json", 13.0, result);
    ASSERT_EQ(result.code, 0) << result.errors;
    EXPECT_EQ(report.at("warnings"), 0);
    EXPECT_EQ(report.at("errors"), 0);
    EXPECT_NE(result.errors.find("PetData: pet 1 spawned"), std::string::npos);
    EXPECT_NE(result.errors.find("the cage stands open"), std::string::npos);
    const json& pet = report.at("pet");
    ASSERT_TRUE(pet.is_object()) << pet;
    EXPECT_EQ(pet.at("kind"), 1);
    EXPECT_EQ(pet.at("owned"), json::array({1}));
    EXPECT_EQ(pet.at("state"), "Idle") << "the walk is over: the dog rests";
    // Beside the hero at the walk's end: farther than the step-away distance, nearer than the run
    // distance (3.2 to 6 m).
    const double apart = Flat(pet.at("position"), report.at("hero").at("position"));
    EXPECT_GT(apart, 3.0);
    EXPECT_LE(apart, 6.0);
    // Its skin and the skin collection were written as it spawned.
    const auto& written = report.at("storeKeysWritten");
    for (const char* key : {"PetData", "PetClothController_Dog", "PetClothInventoryDataSaveKey"}) {
        EXPECT_NE(std::find(written.begin(), written.end(), key), written.end()) << key;
    }
}

TEST(PetScenario, WithoutTheDogTheGuardsDeathAloneLeavesItCaged) {
    TempFolder temp;
    ProcessResult result;
    json report = PlayScript(temp, "fight-the-guard.json", 12.0, result);
    ASSERT_EQ(result.code, 0) << result.errors;
    EXPECT_NE(result.errors.find("the door opens at the next map close"), std::string::npos);
    EXPECT_EQ(result.errors.find("the dog is free"), std::string::npos);
    EXPECT_TRUE(report.at("pet").is_null());
}

TEST(PetScenario, FreeTheDogOpensTheCageAtTheMapCloseAndTheDogFollowsTheHeroThenComesBack) {
    TempFolder temp;
    ProcessResult result;
    json report = PlayScript(temp, "free-the-dog.json", 27.5, result);
    ASSERT_EQ(result.code, 0) << result.errors;
    EXPECT_EQ(report.at("warnings"), 0);
    EXPECT_EQ(report.at("errors"), 0);
    // The door opens at the close, not at the guard's death nor at the open.
    const auto death = result.errors.find("the door opens at the next map close");
    const auto open = result.errors.find("map: open");
    const auto door = result.errors.find("DogCage 'Dog Cage': the door opens\n");
    const auto closed = result.errors.find("map: closed");
    ASSERT_NE(death, std::string::npos);
    ASSERT_NE(door, std::string::npos) << result.errors;
    EXPECT_LT(death, open);
    EXPECT_LT(open, door);
    EXPECT_LT(door, closed) << "the door opens as the map closes";
    const auto freed = result.errors.find("the dog is free");
    const auto showDog = result.errors.find("camera: blend to 'Pet Camera'");
    const auto back = result.errors.find("camera: blend to 'Player Follow Camera'", showDog);
    ASSERT_NE(freed, std::string::npos);
    ASSERT_NE(showDog, std::string::npos);
    ASSERT_NE(back, std::string::npos);
    EXPECT_LT(door, freed);
    EXPECT_EQ(result.errors.find("the dog is free", freed + 1), std::string::npos) << "freed once";
    const json& pet = report.at("pet");
    ASSERT_TRUE(pet.is_object()) << pet;
    EXPECT_EQ(pet.at("kind"), 1);
    EXPECT_EQ(pet.at("owned"), json::array({1}));
    // Seed 1: the dog ran after the hero and stopped within the step-away distance (its run
    // target is drawn with a random offset from the run's one source), so at the run's end it
    // steps back from the hero.
    EXPECT_EQ(pet.at("state"), "RunFromPlayer") << "the dog ran after the hero and stopped close";
    // The hero walked 10 m or more away from where the dog stepped out (8.5, 1.5)...
    const json& hero = report.at("hero").at("position");
    EXPECT_GE(Flat(hero, json::array({8.5, 0.0, 1.5})), 10.0) << hero;
    // ...and the dog stopped beside it, nearer than the run distance (6 m).
    const double apart = Flat(pet.at("position"), hero);
    EXPECT_LE(apart, 6.0) << pet;
    const auto& written = report.at("storeKeysWritten");
    for (const char* key : {"PetData", "PetClothController_Dog", "PetClothInventoryDataSaveKey"}) {
        EXPECT_NE(std::find(written.begin(), written.end(), key), written.end()) << key;
    }

    // A second run over the same data, no script: the dog spawns beside the hero (before the
    // location's mesh is built), the cage open and empty; the hero stands still, so the dog steps
    // away from it and settles (the run is long enough to see it rest, not only spawn).
    ProcessResult again =
        RunExecutable({"run", "--content", DemoContent(), "--data", temp.Sub("data"), "--seconds",
                       "10", "--report", temp.Sub("again.json"), "--strict"});
    ASSERT_EQ(again.code, 0) << again.errors;
    std::ifstream in(temp.Sub("again.json"));
    const json second = json::parse(in);
    EXPECT_EQ(second.at("warnings"), 0);
    EXPECT_NE(again.errors.find("PetData: pet 1 spawned"), std::string::npos);
    EXPECT_NE(again.errors.find("the cage stands open"), std::string::npos);
    EXPECT_EQ(again.errors.find("the door opens"), std::string::npos);
    EXPECT_EQ(again.errors.find("the dog is free"), std::string::npos);
    ASSERT_TRUE(second.at("pet").is_object());
    EXPECT_EQ(second.at("pet").at("owned"), json::array({1}));
    EXPECT_EQ(second.at("pet").at("state"), "Idle") << "not stuck stepping away";
    const double settled = Flat(second.at("pet").at("position"), second.at("hero").at("position"));
    EXPECT_GT(settled, 3.0) << "it stepped away from the hero";
    EXPECT_LE(settled, 6.0);
}

} // namespace
} // namespace app_tests
