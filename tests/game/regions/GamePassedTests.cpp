// The game-passed flag of the scene controller read from the real region records: the last row
// of the region-type table decides, through the store.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/SceneObject.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/startup/RegisterGame.h"
#include "game/foundation/world/SceneController.h"
#include "game/regions/records/RegionDataController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game_tests {
namespace {

using Region = RegionDataController::RegionPartData;

// Each case gets a new world, saves its records, reopens the store and then asks the controller to
// work out its flag. Harbour, type 3, ends the type table, so only a record of type 3 can pass the
// game. When that type is saved twice the first record is the one read: not owned followed by
// owned stays false.
TEST(GamePassedFromRecords, OnlyTheLastRegionTypeOwnedByThePlayerPassesTheGame) {
    struct Case {
        std::string name;
        std::vector<Region> saved;
        bool passed;
    };
    // Location is type + 1, so the two numbers never match. An owned region of type 2 sits in
    // location 3, and a check that compared the location with the last type would wrongly pass the
    // "other regions owned" case.
    auto region = [](int type, bool player) {
        Region r;
        r.type = type;
        r.location = type + 1;
        r.isPlayerRegion = player;
        return r;
    };
    const std::vector<Case> table = {
        {"nothing saved", {}, false},
        {"other regions owned", {region(1, true), region(2, true)}, false},
        {"the last type saved but not owned", {region(3, false)}, false},
        {"the last type owned", {region(1, true), region(3, true)}, true},
        {"the first record of the type decides", {region(3, false), region(3, true)}, false},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        GameTestWorld world;
        RegisterGameTypes();
        auto types = std::make_shared<RegionData>();
        types->regionTypeKeys = {{"Slums", 1}, {"Docks", 2}, {"Harbour", 3}};
        Singleton::AddSingleton(*types);
        Singleton::AddSingleton(engine::SceneObject::Create("Regions").Add<RegionDataController>());
        auto& scene = engine::SceneObject::Create("Scene").Add<SceneController>();
        world.Store().SetInt(RegionDataController::MigratedKey, 1);
        RegionDataController::RegionSaveData all;
        all.regionDataList = c.saved;
        SaveLoadSystem::Save(RegionDataController::SaveKey, all);
        // Reopening after the save makes the check below read what was really written, not values
        // still held from before.
        world.ReopenStore();

        scene.CheckIfGamePassed();

        EXPECT_EQ(scene.IsGamePassed(), c.passed);
    }
}

} // namespace
} // namespace game_tests
