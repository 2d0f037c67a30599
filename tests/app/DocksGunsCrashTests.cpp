// The docks' pistol and bullets with the game killed at any moment. The shipped docks-guns script
// runs on fresh data while the crash harness reads the store after every flush: the pick-up is
// never stored as taken without the pistol in the hero's weapon record (both reach the disk in
// the pick-up's flush), and every frame that changed the hero's bullets (a hit of the ammo box, a
// shot) ends with a flush that holds the new count.

#include "tests/app/CrashHarness.h"

#include "engine/core/Engine.h"
#include "game/player/inventory/InventoryDataHolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace app_tests {
namespace {

constexpr const char* PickUpKey = "slums_pistol_pickup";
constexpr const char* WeaponKey = "PlayerWeaponData";
constexpr int Bullets = 310;

struct Count {
    double time;
    int bullets;
};

TEST(DocksGunsOnDisk, ThePistolAndEveryBulletChangeReachTheDiskInTheirFrame) {
    TempFolder temp;
    const std::filesystem::path data = temp.Path() / "data";
    std::vector<DiskState> states;
    std::vector<Count> counts;
    {
        DiskWatch watch(data);
        ScriptRun run(data, "docks-guns.json", 32.0, [&counts] {
            PlayerController* hero = Singleton::TryGetSingleton<PlayerController>();
            const InventoryDataHolder* inventory = hero != nullptr ? hero->Inventory() : nullptr;
            if (inventory != nullptr) {
                counts.push_back(
                    {engine::Engine::Get().GetClock().Time(), inventory->GetResource(Bullets)});
            }
        });
        ASSERT_EQ(run.code, drifters::ExitOk) << run.problems;
        states = watch.States();
    }
    ASSERT_FALSE(states.empty());
    std::string broken;
    bool sawTaken = false;
    for (const DiskState& state : states) {
        if (!state.Flag(PickUpKey, "isAddedWeapon")) {
            continue;
        }
        sawTaken = true;
        const auto weapons = state.Record(WeaponKey);
        if (!weapons || weapons->value("curRangeWeaponIdentificator", "") != "pistol_1") {
            broken += "\n  " + state.Where() + ": the pick-up is taken, the pistol not stored";
        }
    }
    EXPECT_TRUE(sawTaken);
    int changes = 0;
    for (std::size_t i = 1; i < counts.size(); ++i) {
        if (counts[i].bullets == counts[i - 1].bullets) {
            continue;
        }
        ++changes;
        const DiskState* flushed = nullptr;
        for (const DiskState& state : states) {
            if (std::abs(state.time - counts[i].time) < 1e-6) {
                flushed = &state;
            }
        }
        if (flushed == nullptr) {
            broken += "\n  the bullets changed to " + std::to_string(counts[i].bullets) + " at " +
                      std::to_string(counts[i].time) + " s without a flush in that frame";
        } else if (flushed->Held(Bullets) != counts[i].bullets) {
            broken += "\n  " + flushed->Where() + ": " + std::to_string(flushed->Held(Bullets)) +
                      " bullets stored, " + std::to_string(counts[i].bullets) + " held";
        }
    }
    EXPECT_GE(changes, 6) << "the box's hits and the hero's shots";
    EXPECT_TRUE(broken.empty()) << broken;
}

} // namespace
} // namespace app_tests
