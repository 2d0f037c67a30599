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

} // namespace
} // namespace app_tests
