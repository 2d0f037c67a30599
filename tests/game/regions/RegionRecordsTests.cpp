// The region records through the real store: one record per location, lookups that never store,
// the one-shot migration of the older per-region records across starts and crashes, and the
// current region of the loaded location.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/regions/capture/RegionController.h"
#include "game/regions/records/RegionDataController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace game_tests {
namespace {

using Region = RegionDataController::RegionPartData;

// The arguments of one Save call. The player value fills two of them, so a record saved with true
// comes back with both isPlayerRegion and isPlayerCathRegionOnce set.
struct Saved {
    std::string id;
    int type = 0;
    int location = 0;
    bool player = false;
};

class RegionRecords : public ::testing::Test {
protected:
    // Adds a new component on a new scene object at every call and points records at it, which is
    // how the tests play another start of the game. The earlier component is not destroyed here,
    // so after a second call use records or the returned reference, not one kept from before.
    RegionDataController& MakeRecords() {
        records = &engine::SceneObject::Create("RegionDataController").Add<RegionDataController>();
        return *records;
    }
    // Everything outside Saved is fixed: 12 of resource 4, hired drifter 7, killed bosses 1 and 2,
    // boss count 3. ARecordComesBackWhole checks these same numbers, so change both together.
    void Save(const Saved& s) {
        ResourcesHelpData::SavedResourceData stock;
        stock.AddResource(4, 12);
        records->SaveRegionsData(s.id, s.type, s.location, s.player, stock, {7}, false, {1, 2}, 3,
                                 s.player);
    }
    // Reads the stored list through SaveLoadSystem instead of asking the controller, so a record
    // that exists in the controller alone does not show up. An entry reads as id@location, in
    // stored order.
    std::vector<std::string> StoredIds() {
        std::vector<std::string> ids;
        // Naming the member directly in the loop keeps a temporary returned by Load alive until
        // the loop ends. Going through a function that returns a reference into it would not.
        for (const Region& r : SaveLoadSystem::Load<RegionDataController::RegionSaveData>(
                                   RegionDataController::SaveKey)
                                   .regionDataList) {
            ids.push_back(r.uniqueId + "@" + std::to_string(r.location));
        }
        return ids;
    }

    // A member, so it is built before SetUp runs; RegionMigration already writes to the store
    // there.
    GameTestWorld world;
    // Not owned: the component belongs to its scene object. Null until MakeRecords is called, and
    // Save uses it unchecked.
    RegionDataController* records = nullptr;
};

// In the second case the third save hits location 10 again and overwrites slot 0, giving a2@10,
// b@20. Removing the old record and appending the new one would give b@20, a2@10 and fail.
TEST_F(RegionRecords, SavingIsKeyedByLocationAndKeepsTheFirstSavedOrder) {
    struct Case {
        std::string name;
        std::vector<Saved> saves;
        std::vector<std::string> stored;
    };
    const std::vector<Case> table = {
        {"a new location is appended", {{"a", 1, 10}, {"b", 2, 20}}, {"a@10", "b@20"}},
        {"the same location is replaced in place",
         {{"a", 1, 10}, {"b", 2, 20}, {"a2", 1, 10}},
         {"a2@10", "b@20"}},
        {"another type or id at the location still replaces it",
         {{"a", 1, 10}, {"b", 2, 20}, {"z", 9, 10}},
         {"z@10", "b@20"}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        // The cases share one world, so the store is emptied before the new controller is made;
        // otherwise records of the previous case would be in the list.
        world.Store().DeleteAll();
        MakeRecords();
        for (const Saved& s : c.saves) {
            Save(s);
        }
        world.ReopenStore();
        EXPECT_EQ(StoredIds(), c.stored);
    }
}

TEST_F(RegionRecords, ARecordComesBackWhole) {
    MakeRecords();
    Save({"docks", 2, 20, true});
    world.ReopenStore();

    // A second controller on the reopened store has to answer, so the values cannot come from the
    // memory of the one that saved. The string argument selects the lookup by id, the int at the
    // end of the test the lookup by type.
    Region found = MakeRecords().GetRegionData(std::string("docks"));

    EXPECT_EQ(found.type, 2);
    EXPECT_EQ(found.location, 20);
    EXPECT_TRUE(found.isPlayerRegion);
    EXPECT_TRUE(found.isPlayerCathRegionOnce);
    // Asserted rather than expected, because the next lines index row 0 and must not run on an
    // empty list.
    ASSERT_EQ(found.resourceData.Rows().size(), 1u);
    EXPECT_EQ(found.resourceData.Rows()[0].resourceType, 4);
    EXPECT_EQ(found.resourceData.Rows()[0].resourceCount, 12);
    EXPECT_EQ(found.hiredRegionDrifter, std::vector<int>{7});
    EXPECT_EQ(found.killedRegionDefenceBosses, (std::vector<int>{1, 2}));
    EXPECT_EQ(found.regionDefenceBossCount, 3);
    EXPECT_EQ(records->GetRegionData(2).uniqueId, "docks");
}

TEST_F(RegionRecords, UnknownIdsAndTypesGiveAnEmptyRecordThatIsNotStored) {
    MakeRecords();
    Save({"docks", 2, 20});

    Region byId = records->GetRegionData(std::string("harbour"));
    Region byType = records->GetRegionData(5);

    for (const Region& r : {byId, byType}) {
        EXPECT_FALSE(r.isPlayerRegion);
        EXPECT_TRUE(r.resourceData.Rows().empty());
        EXPECT_TRUE(r.killedRegionDefenceBosses.empty());
        EXPECT_TRUE(r.hiredRegionDrifter.empty());
        EXPECT_EQ(r.location, 0);
    }
    // Two failed lookups leave the stored list as it was. A lookup that inserted its default
    // record would show here as an extra entry ending in @0.
    EXPECT_EQ(StoredIds(), std::vector<std::string>{"docks@20"});
}

TEST_F(RegionRecords, EveryReadIsAnIndependentCopy) {
    MakeRecords();
    Save({"docks", 2, 20});

    auto first = records->GetAllRegions();
    // Changes the copy at both levels, inside a record and then the list itself, so sharing at
    // either level with the controller's own data would show in the second read.
    first.regionDataList[0].isPlayerRegion = true;
    first.regionDataList.clear();
    auto second = records->GetAllRegions();

    ASSERT_EQ(second.regionDataList.size(), 1u);
    EXPECT_FALSE(second.regionDataList[0].isPlayerRegion);
    EXPECT_EQ(StoredIds(), std::vector<std::string>{"docks@20"});
}

// --- Migration ---

RegionController::SaveData Legacy(bool player, std::vector<int> killed) {
    // Builds a record in the older format. Drifter 3 and the 40 units of resource 1 are the same
    // for every region and are checked again after the migration; player sets both flags, as in
    // Saved.
    RegionController::SaveData legacy;
    legacy.isPlayerRegion = player;
    legacy.isPlayerCathRegionOnce = player;
    legacy.killedRegionDefenceBosses = std::move(killed);
    legacy.hiredRegionDrifter = {3};
    legacy.regionResource.AddResource(1, 40);
    return legacy;
}

// Starts with older records for slums and harbour, each stored under its region id as the key. The
// docks region is in the migration list but has no older record unless a test writes one.
class RegionMigration : public RegionRecords {
protected:
    void SetUp() override {
        SaveLoadSystem::Save("slums", Legacy(true, {1, 2}));
        SaveLoadSystem::Save("harbour", Legacy(false, {5}));
    }
    RegionDataController& MakeMigratingRecords() {
        MakeRecords();
        // Each entry is id, location, type. The last two are both ints, so swapping them would
        // still compile. The list is set after the component is added and before the first read,
        // which is when the migration needs it.
        records->regionMigrateData = {{"slums", 10, 1}, {"docks", 20, 2}, {"harbour", 30, 3}};
        return *records;
    }
};

TEST_F(RegionMigration, AFreshInstallStoresTheFlagAndAnEmptyList) {
    // Removes the older records written by SetUp, leaving the empty store of a first start.
    world.Store().DeleteAll();
    auto all = MakeRecords().GetAllRegions();

    EXPECT_TRUE(all.regionDataList.empty());
    EXPECT_EQ(world.Store().GetInt(RegionDataController::MigratedKey), 1);
    // The empty list is written too, not just the flag, so the key exists even when there was
    // nothing to migrate.
    EXPECT_TRUE(world.Store().HasKey(RegionDataController::SaveKey));
}

TEST_F(RegionMigration, OlderRecordsBecomeOneRecordPerRegionInEditorOrder) {
    auto all = MakeMigratingRecords().GetAllRegions();

    // Three regions are listed but two records come out: docks has no older record and gets no
    // empty one in its place.
    ASSERT_EQ(all.regionDataList.size(), 2u);
    const Region& slums = all.regionDataList[0];
    const Region& harbour = all.regionDataList[1];
    EXPECT_EQ(slums.uniqueId, "slums");
    EXPECT_EQ(slums.location, 10);
    EXPECT_EQ(slums.type, 1);
    EXPECT_TRUE(slums.isPlayerRegion);
    EXPECT_TRUE(slums.isPlayerCathRegionOnce);
    EXPECT_EQ(slums.killedRegionDefenceBosses, (std::vector<int>{1, 2}));
    EXPECT_EQ(slums.hiredRegionDrifter, std::vector<int>{3});
    ASSERT_EQ(slums.resourceData.Rows().size(), 1u);
    EXPECT_EQ(slums.resourceData.Rows()[0].resourceCount, 40);
    // Two bosses are in the killed list, yet the count is 0: the older record built here sets no
    // count, and the migration does not derive one from the list.
    EXPECT_EQ(slums.regionDefenceBossCount, 0);
    EXPECT_EQ(harbour.uniqueId, "harbour");
    EXPECT_EQ(harbour.location, 30);
    EXPECT_FALSE(harbour.isPlayerRegion);
    EXPECT_EQ(harbour.regionDefenceBossCount, 0);
    // The older records stay where they were.
    EXPECT_TRUE(world.Store().HasKey("slums"));
    EXPECT_TRUE(world.Store().HasKey("harbour"));
}

TEST_F(RegionMigration, RunsOnceAcrossTwoStarts) {
    MakeMigratingRecords().GetAllRegions();
    world.ReopenStore();
    // An older record that appears or changes later is not migrated again, and records saved
    // since are kept.
    SaveLoadSystem::Save("docks", Legacy(true, {}));
    // The second start. The flag is already stored, so the save below lands behind the two
    // migrated records and docks stays out.
    MakeMigratingRecords();
    Save({"new", 4, 40});
    world.ReopenStore();

    auto all = MakeMigratingRecords().GetAllRegions();

    // Read after a third controller has started. A repeated migration would add docks@20, which by
    // now has an older record and is still in the migration list.
    EXPECT_EQ(StoredIds(), (std::vector<std::string>{"slums@10", "harbour@30", "new@40"}));
    EXPECT_EQ(all.regionDataList.size(), 3u);
}

TEST_F(RegionMigration, IsDurableAtOnceWithItsFlag) {
    // A crash right after the frame of the first read (the forced flush comes at the frame's
    // end): what is on disk is what a copy of the folder holds now.
    MakeMigratingRecords().GetAllRegions();
    world.StepFrames(1);
    // The copy lies inside the folder being copied. The regular-file test in the loop skips it,
    // and the loop does not descend, so the copied files are not visited again.
    const std::filesystem::path crashed = world.Folder().Path() / "crash-copy";
    std::filesystem::create_directory(crashed);
    for (const auto& file : std::filesystem::directory_iterator(world.Folder().Path())) {
        if (file.is_regular_file()) {
            std::filesystem::copy(file.path(), crashed / file.path().filename());
        }
    }

    // Opened on the copy while the world's own store is still open, so nothing written at an
    // orderly close can help the result.
    auto disk = engine::PreferenceStore::OpenReadOnly(crashed);

    EXPECT_EQ(disk->GetInt(RegionDataController::MigratedKey), 1);
    RegionDataController::RegionSaveData onDisk;
    ASSERT_TRUE(engine::ReadRecord(disk->GetString(RegionDataController::SaveKey), onDisk));
    EXPECT_EQ(onDisk.regionDataList.size(), 2u);
}

TEST_F(RegionMigration, AnUnreadableOlderRecordIsSkippedAndKeptAside) {
    // The text lacks its closing brace and has a string where the flag belongs. Since docks stands
    // between the other two in the migration list, finding harbour below shows that the run goes
    // on past the bad record.
    SaveLoadSystem::SaveText("docks", "{\"isPlayerRegion\": \"yes\"");

    auto all = MakeMigratingRecords().GetAllRegions();

    ASSERT_EQ(all.regionDataList.size(), 2u);
    EXPECT_EQ(all.regionDataList[0].uniqueId, "slums");
    EXPECT_EQ(all.regionDataList[1].uniqueId, "harbour");
    // The text is kept character for character under the region's key plus the suffix. The
    // std::string is there because two C strings cannot be joined with +.
    EXPECT_EQ(world.Store().GetString(std::string("docks") + SaveLoadSystem::UnreadableSuffix),
              "{\"isPlayerRegion\": \"yes\"");
}

TEST_F(RegionMigration, RecordsAlreadyStoredWithoutTheFlagAreKeptAndWinOverOlderOnes) {
    // A store that holds the single record but lost the flag: its records are the newer ones.
    RegionDataController::RegionSaveData stored;
    Region slums;
    slums.uniqueId = "slums";
    slums.location = 10;
    slums.type = 1;
    // Differs on purpose from the older slums record, which lists bosses 1 and 2 and has no count,
    // so the checks below can tell which of the two was kept.
    slums.killedRegionDefenceBosses = {1, 2, 4};
    slums.regionDefenceBossCount = 3;
    // Not in the migration list, so it can be in the result only if the stored records are taken
    // over.
    Region uptown;
    uptown.uniqueId = "uptown";
    uptown.location = 50;
    uptown.type = 5;
    stored.regionDataList = {slums, uptown};
    SaveLoadSystem::Save(RegionDataController::SaveKey, stored);

    auto all = MakeMigratingRecords().GetAllRegions();

    // Stored records keep their places and come first. The older slums record is dropped because
    // location 10 is taken; harbour is appended because location 30 is free.
    EXPECT_EQ(StoredIds(), (std::vector<std::string>{"slums@10", "uptown@50", "harbour@30"}));
    ASSERT_EQ(all.regionDataList.size(), 3u);
    EXPECT_EQ(all.regionDataList[0].killedRegionDefenceBosses, (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(all.regionDataList[0].regionDefenceBossCount, 3);
    EXPECT_EQ(world.Store().GetInt(RegionDataController::MigratedKey), 1);
}

// --- The key lists ---

TEST(RegionKeyLists, TheEditorToolsAppendNumberedItemsAfterThoseAlreadyListed) {
    RegionData keys;
    keys.hireDrifterTypeKeys = {{"Old", 1}};

    // The arguments are prefix, count, first number and step: 3 items from 100 in steps of 10 give
    // 100, 110 and 120, with the number used both as the value and as the end of the text.
    keys.AddHireDrifter("Drifter_", 3, 100, 10);
    keys.AddRegionBoss("Boss_", 2, 5, 1);
    // A count of 0 adds nothing, so the list stays at the two items of the call before.
    keys.AddRegionBoss("Boss_", 0, 50, 1);

    const std::vector<std::pair<std::string, int>> drifters = {
        {"Old", 1}, {"Drifter_100", 100}, {"Drifter_110", 110}, {"Drifter_120", 120}};
    ASSERT_EQ(keys.hireDrifterTypeKeys.size(), drifters.size());
    for (std::size_t i = 0; i < drifters.size(); ++i) {
        EXPECT_EQ(keys.hireDrifterTypeKeys[i].text, drifters[i].first);
        EXPECT_EQ(keys.hireDrifterTypeKeys[i].value, drifters[i].second);
    }
    ASSERT_EQ(keys.regionBossKeys.size(), 2u);
    EXPECT_EQ(keys.regionBossKeys[0].text, "Boss_5");
    EXPECT_EQ(keys.regionBossKeys[1].text, "Boss_6");
    EXPECT_EQ(keys.regionBossKeys[1].value, 6);
    EXPECT_TRUE(keys.regionTypeKeys.empty());
}

// --- The current region ---

TEST_F(RegionRecords, TheCurrentRegionReadsAsNoneOnceItsLocationIsGone) {
    MakeRecords();
    EXPECT_EQ(records->CurrentRegion(), nullptr);
    engine::SceneObject& location = engine::SceneObject::Create("Region");
    RegionController& region = location.Add<RegionController>();

    // Registration hands over a reference, but the controller must not keep the region alive or
    // return it once destroyed: one frame after Destroy, CurrentRegion gives null instead of a
    // dangling pointer.
    records->RegisterRegion(region);
    EXPECT_EQ(records->CurrentRegion(), &region);

    engine::Destroy(location);
    world.StepFrames(1);
    EXPECT_EQ(records->CurrentRegion(), nullptr);
}

} // namespace
} // namespace game_tests
