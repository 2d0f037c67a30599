// The dog's freeing with the game killed at any moment. The shipped free-the-dog script runs on
// fresh data while the crash harness reads the store file after every flush: the pet's three
// records (the owned pets, the dog's worn skin, the skin collection) are on disk together or not
// at all, so a kill never leaves a dog owned without its skin, nor a skin without its dog.

#include "tests/app/CrashHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app_tests {
namespace {

constexpr const char* PetKeys[] = {"PetData", "PetClothController_Dog",
                                   "PetClothInventoryDataSaveKey"};

TEST(PetFreeingOnDisk, EveryFlushHoldsThePetsRecordsAllOrNone) {
    TempFolder temp;
    const std::filesystem::path data = temp.Path() / "data";
    std::vector<DiskState> states;
    {
        DiskWatch watch(data);
        ScriptRun run(data, "free-the-dog.json", 27.5);
        ASSERT_EQ(run.code, drifters::ExitOk) << run.problems;
        states = watch.States();
    }
    ASSERT_FALSE(states.empty());
    std::string broken;
    int owning = 0;
    int none = 0;
    for (const DiskState& state : states) {
        int present = 0;
        std::string text;
        for (const char* key : PetKeys) {
            const bool here = state.Record(key).has_value();
            present += here ? 1 : 0;
            text += std::string(" ") + key + (here ? " yes" : " no");
        }
        if (present != 0 && present != 3) {
            broken += "\n  " + state.Where() + ":" + text;
        }
        owning += present == 3 ? 1 : 0;
        none += present == 0 ? 1 : 0;
    }
    EXPECT_TRUE(broken.empty()) << "states with part of the pet on disk:" << broken;
    // The watch saw the freeing itself: flushes before it (the guard's death, the perk) and after.
    EXPECT_GT(none, 0);
    ASSERT_GT(owning, 0);
    // The last state holds the dog, owned.
    const auto pets = states.back().Record("PetData");
    ASSERT_TRUE(pets.has_value());
    EXPECT_EQ(pets->at("playerPets"), nlohmann::json::array({1}));
}

} // namespace
} // namespace app_tests
