// Inventories: counts per resource type with the add and remove events (removing more than is
// held reports the count below zero and drops the entry), the advisory capacity, the coverage and
// trade queries, and the hero's record: seeded from the catalogue and restored when its holder
// wakes, written after every change through the real store, flushed at once for the six important
// types, and the interstitial offered on removal once the game is passed.

#include "tests/support/game/GameTestWorld.h"
#include "tests/support/game/RealServices.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/startup/Singleton.h"
#include "game/foundation/world/SceneController.h"
#include "game/mechanics/ResourcesCraftTable.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/ResourcesHelpData.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace game_tests {
namespace {

using Journal = std::vector<std::string>;
using Table = InventoryDataHolder::ResourceTable;
using Rows = std::vector<std::pair<int, int>>;

// Copies the table row by row in its own iteration order, so a comparison checks the order of the
// entries as well as their counts.
Rows RowsOf(const Table& table) {
    return Rows(table.begin(), table.end());
}

// Each test gets a new world and a catalogue that is registered before a holder is made, because a
// hero's holder seeds itself from the catalogue as it wakes.
class InventoryTest : public ::testing::Test {
protected:
    InventoryTest() {
        // Types 1 and 150 belong to the important types and 2 does not. Types used below but
        // absent here, such as 44 and 999, stand for ones the catalogue does not know.
        catalogue->resourcesKeys = {{"Bottles", 1}, {"Cans", 2}, {"Keys", 150}};
        Singleton::AddSingleton(*catalogue);
    }
    // The ad state is reset through the class and not through the world, so it is cleared here
    // before the next test starts.
    ~InventoryTest() override { ADSController::ResetRunState(); }

    // The holder's editor fields are set before it wakes, as a content file would.
    InventoryDataHolder& MakeHolder(bool isPlayer, const std::string& id = "hero") {
        engine::SceneObject& object = engine::SceneObject::Create("Bag");
        // The object stays inactive until the fields are set. The id and the hero flag decide
        // which record is loaded on waking, so setting them later would be too late.
        object.SetActive(false);
        InventoryDataHolder& holder = object.Add<InventoryDataHolder>();
        holder.isPlayer = isPlayer;
        holder.inventoryData.uniqueIdentificator = id;
        object.SetActive(true);
        // The journal notes the count after the change, not the amount changed: adding 3 to a held
        // 5 gives "add 5=8".
        holder.OnResourceAdd.Subscribe(holder, [this](int type, int count) {
            journal.push_back("add " + std::to_string(type) + "=" + std::to_string(count));
        });
        holder.OnResourceRemove.Subscribe(holder, [this](int type, int count) {
            journal.push_back("remove " + std::to_string(type) + "=" + std::to_string(count));
        });
        return holder;
    }

    GameTestWorld world;
    std::shared_ptr<ResourcesHelpData> catalogue = std::make_shared<ResourcesHelpData>();
    Journal journal;
};

TEST_F(InventoryTest, ChangesRaiseTheNewCountAndEmptiedTypesDisappear) {
    InventoryDataHolder& holder = MakeHolder(false, "gang");
    struct Step {
        bool add;
        int type;
        int count;
        const char* event; // nullptr: no event
        int held;          // afterwards
        bool present;      // afterwards
    };
    // The steps share one holder, so each starts from what the one before left: type 5 goes 5, 8,
    // 5, 0. Reordering them changes the expected events.
    const std::vector<Step> steps = {
        {true, 5, 5, "add 5=5", 5, true},
        {true, 5, 3, "add 5=8", 8, true},
        {false, 5, 3, "remove 5=5", 5, true},
        {false, 5, 5, "remove 5=0", 0, false},
        {false, 5, 1, nullptr, 0, false}, // not held: nothing happens
        {true, 2, 3, "add 2=3", 3, true},
        {false, 2, 5, "remove 2=-2", 0, false}, // more than held: reported, then dropped
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.type) + (s.add ? " +" : " -") + std::to_string(s.count));
        // Cleared for each step, so the comparison below also catches a second, unwanted event.
        journal.clear();
        if (s.add) {
            holder.AddResource(s.type, s.count);
        } else {
            holder.RemoveResource(s.type, s.count);
        }
        EXPECT_EQ(journal, s.event != nullptr ? Journal{s.event} : Journal{});
        // A count of 0 does not tell an entry at zero from a missing one, which is why presence is
        // checked separately. Asking for at least 0 of a type still needs an entry.
        EXPECT_EQ(holder.GetResource(s.type), s.held);
        EXPECT_EQ(holder.GetAllResource().Contains(s.type), s.present);
        EXPECT_EQ(holder.HasResource(s.type, 0), s.present);
    }
    EXPECT_FALSE(world.Store().HasKey("gang_InventoryData")) << "only the hero's holder saves";
}

TEST_F(InventoryTest, CapacityIsOnTheSumOfAllCounts) {
    struct Case {
        int capacity;
        Rows counts;
        bool full;
    };
    // -1 means no limit, and otherwise the bag is full once the sum reaches the capacity: 12 + 8 =
    // 20 is full, 12 + 7 = 19 is not. An empty bag with capacity 0 is full, since 0 reaches 0. A
    // negative count lowers the sum: 9 - 4 = 5 just fills a capacity of 5.
    const Case cases[] = {
        {-1, {{1, 500}}, false}, {20, {{1, 12}, {2, 8}}, true}, {20, {{1, 12}, {2, 7}}, false},
        {0, {}, true},           {5, {{1, 9}, {2, -4}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capacity);
        // A new holder for each case, as the counts of the earlier cases would otherwise add to
        // the sum.
        InventoryDataHolder& holder = MakeHolder(false, "bag");
        holder.maxItemsInInventory = c.capacity;
        for (const auto& [type, count] : c.counts) {
            holder.AddResource(type, count);
        }
        EXPECT_EQ(holder.IsInventoryFull(), c.full);
    }
    engine::SceneObject& object = engine::SceneObject::Create("Looter");
    // The capacity is drawn when the holder wakes, so the flag has to be set while the object is
    // inactive.
    object.SetActive(false);
    InventoryDataHolder& drawn = object.Add<InventoryDataHolder>();
    drawn.isRandomizeInventory = true;
    object.SetActive(true);
    // The range is half open: the lower bound may be drawn, the upper one may not.
    EXPECT_GE(drawn.maxItemsInInventory, InventoryDataHolder::randomCapacityMin);
    EXPECT_LT(drawn.maxItemsInInventory, InventoryDataHolder::randomCapacityMax);
}

TEST_F(InventoryTest, CoverageOfOneTypeAndOfATable) {
    InventoryDataHolder& holder = MakeHolder(false, "bag");
    holder.AddResource(1, 5);
    holder.AddResource(2, 2);
    EXPECT_TRUE(holder.HasResource(Table{})) << "an empty table is covered";
    Table both;
    both.Set(1, 5);
    both.Set(2, 2);
    EXPECT_TRUE(holder.HasResource(both));
    // One short row fails the whole table: type 1 is still covered with 5 of 5, but type 2 has 2
    // of the 3 wanted.
    both.Set(2, 3);
    EXPECT_FALSE(holder.HasResource(both));
    Table unknown;
    unknown.Set(9, 0);
    EXPECT_FALSE(holder.HasResource(unknown)) << "a type not held is not covered, even for 0";
    EXPECT_TRUE(holder.HasResource(1, 5));
    EXPECT_FALSE(holder.HasResource(1, 6));
}

TEST_F(InventoryTest, TradeQueriesTakeTheFirstCoveredRowInTableOrder) {
    auto row = [](int in, int count) {
        auto table = std::make_shared<ResourcesCraftTable>();
        table->craftData.inResource = in;
        table->craftData.countInResource = count;
        return table;
    };
    // Row numbers in this test count from 0. The null row sits before both rows that get covered,
    // so the search has to step over it to reach them.
    const InventoryDataHolder::TradeRows rows = {row(7, 1), row(2, 10), nullptr, row(2, 3),
                                                 row(1, 4)};
    InventoryDataHolder& holder = MakeHolder(false, "trader");
    EXPECT_FALSE(holder.HasResExceptGold(rows));
    // With no covered row the answer is a pair of zeros, not an error.
    EXPECT_EQ(holder.GetResourceToOverallChange(rows), std::make_pair(0, 0));

    holder.AddResource(2, 5); // covers row 3 only: row 1 wants 10
    holder.AddResource(1, 4); // covers row 4, but type 2 comes first in the table
    EXPECT_TRUE(holder.HasResExceptGold(rows));
    // The first number is the whole amount held of the row's type, 5, and not the 3 that the row
    // asks for.
    EXPECT_EQ(holder.GetResourceToOverallChange(rows), std::make_pair(5, 3));
    // Type 2 falls to zero and is dropped, so row 3 is no longer covered and the search goes on to
    // row 4, where 4 held meets 4 wanted.
    holder.RemoveResource(2, 5);
    EXPECT_EQ(holder.GetResourceToOverallChange(rows), std::make_pair(4, 4));
}

TEST_F(InventoryTest, TheHeroStartsWithEveryCatalogueTypeAtZeroOnAFreshInstall) {
    InventoryDataHolder& hero = MakeHolder(true);
    // The zeros are real entries, not gaps: the types are in the table from the start and will be
    // written with the first save.
    EXPECT_EQ(RowsOf(hero.GetAllResource()), (Rows{{1, 0}, {2, 0}, {150, 0}}));
    EXPECT_EQ(hero.GetResource(999), 0);
    EXPECT_TRUE(journal.empty()) << "loading raises no events";
}

TEST_F(InventoryTest, TheHeroSavesEveryChangeAndRestoresItInTheNextRun) {
    InventoryDataHolder& hero = MakeHolder(true);
    hero.AddResource(2, 7);
    hero.AddResource(44, 3); // not in the catalogue: kept all the same
    // Type 1 stands at its seeded 0, so this takes it to -1 and removes the entry, unlike the
    // other types, which stay in the table with their zeros.
    hero.RemoveResource(1, 1);
    EXPECT_EQ(world.Store().GetString("hero_InventoryData"),
              R"({"savedResources":[{"type":2,"count":7},{"type":150,"count":0},)"
              R"({"type":44,"count":3}]})")
        << "one row per entry, zeros included; type 1 went below zero and was dropped";
    hero.AddResource(150, 2);
    // Taken after the last change, so that a write made while the holder is being destroyed would
    // show as a difference.
    const std::string saved = world.Store().GetString("hero_InventoryData");

    engine::Destroy(hero.Object());
    world.StepFrames(1);
    EXPECT_EQ(world.Store().GetString("hero_InventoryData"), saved) << "teardown writes nothing";
    world.ReopenStore();
    InventoryDataHolder& next = MakeHolder(true);
    // Seeding comes first and the saved rows are laid over it. Type 1, missing from the record, is
    // back at 0; 44, unknown to the catalogue, follows the catalogue types although it was saved
    // with them.
    EXPECT_EQ(RowsOf(next.GetAllResource()), (Rows{{1, 0}, {2, 7}, {150, 2}, {44, 3}}));
}

TEST_F(InventoryTest, LaterSavedRowsWinAndACorruptRecordFallsBackToTheCatalogue) {
    // A repeated type is overwritten and not summed: 1 and then 6 gives 6, not 7. Types 1 and 150
    // have no row and keep their seeded zeros.
    world.Store().SetString("hero_InventoryData",
                            R"({"savedResources":[{"type":2,"count":1},{"type":2,"count":6}]})");
    EXPECT_EQ(RowsOf(MakeHolder(true).GetAllResource()), (Rows{{1, 0}, {2, 6}, {150, 0}}));

    const std::string corrupt = R"({"savedResources":[{"type":"two"}]})";
    world.Store().SetString("broken_InventoryData", corrupt);
    // The capture starts just before the broken record is loaded, so the single warning counted
    // below belongs to that load.
    engine::LogCapture log;
    InventoryDataHolder& broken = MakeHolder(true, "broken");
    EXPECT_EQ(RowsOf(broken.GetAllResource()), (Rows{{1, 0}, {2, 0}, {150, 0}}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_EQ(world.Store().GetString("broken_InventoryData"), corrupt)
        << "kept until the next change overwrites it";
}

TEST_F(InventoryTest, TheSixImportantTypesFlushTheStoreAtOnce) {
    InventoryDataHolder& hero = MakeHolder(true);
    InventoryDataHolder& other = MakeHolder(false, "gang");
    struct Case {
        int type;
        bool flushes;
    };
    // Importance does not follow the catalogue: 300, 310, 320 and 720 are not in it and still
    // flush, while 2 is in it and does not. 151, next to 150, shows that ids are matched exactly
    // and not by range.
    const Case cases[] = {{1, true},   {150, true}, {300, true}, {310, true},
                          {320, true}, {720, true}, {2, false},  {151, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Each change is followed by the end of a frame, where a forced save is flushed.
        int flushes = world.Store().FlushCount();
        hero.AddResource(c.type, 4);
        world.StepFrames(1);
        EXPECT_EQ(world.Store().FlushCount() - flushes, c.flushes ? 1 : 0) << "add";
        // Read again before each change, as the store's count keeps rising through the cases and
        // only the difference tells what this change did.
        flushes = world.Store().FlushCount();
        // Takes 1 of the 4 just added, so the entry stays and an ordinary removal is measured, not
        // a drop.
        hero.RemoveResource(c.type, 1);
        world.StepFrames(1);
        EXPECT_EQ(world.Store().FlushCount() - flushes, c.flushes ? 1 : 0) << "remove";
        flushes = world.Store().FlushCount();
        other.AddResource(c.type, 4);
        world.StepFrames(1);
        EXPECT_EQ(world.Store().FlushCount(), flushes) << "not the hero";
    }
}

TEST_F(InventoryTest, AnUnreadableRecordIsKeptAsideBeforeTheFirstChangeSavesOverIt) {
    // 500 of type 1 and one row whose count is not a number: the whole record is unreadable.
    const std::string stored = R"({"savedResources":[{"type":1,"count":500},)"
                               R"({"type":2,"count":"many"}]})";
    world.Store().SetString("hero_InventoryData", stored);
    InventoryDataHolder& hero = MakeHolder(true);
    // The first row is well formed, yet its 500 is not taken over: one bad row refuses the record
    // as a whole, so no half-read inventory can come about.
    EXPECT_EQ(hero.GetResource(1), 0) << "the holder runs on its defaults";

    hero.AddResource(2, 1); // saves the fresh record over the key
    world.ReopenStore();
    // The old text is kept unchanged under a second key, so the save made by the change above does
    // not lose it.
    EXPECT_EQ(world.Store().GetString("hero_InventoryData_Unreadable"), stored);
    EXPECT_NE(world.Store().GetString("hero_InventoryData"), stored);
}

// No one holds a negative amount: a stored count below zero is refused like any bad value, the
// record kept aside before the next change saves over it. In-range extremes are read as they are.
TEST_F(InventoryTest, ANegativeStoredCountIsRefusedAndTheExtremesAreRead) {
    const std::string stored = R"({"savedResources":[{"type":1,"count":500},)"
                               R"({"type":2,"count":-3}]})";
    world.Store().SetString("hero_InventoryData", stored);
    engine::LogCapture log;
    InventoryDataHolder& hero = MakeHolder(true);
    // The valid 500 of type 1 goes with the refused record, which leaves the catalogue's zeros.
    EXPECT_EQ(RowsOf(hero.GetAllResource()), (Rows{{1, 0}, {2, 0}, {150, 0}}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "savedResources[1].count: -3 is negative"), 1u);
    hero.AddResource(2, 1);
    world.ReopenStore();
    EXPECT_EQ(world.Store().GetString("hero_InventoryData_Unreadable"), stored);

    // The bounds themselves are accepted: the largest int and 0 are both read as they stand.
    world.Store().SetString("max_InventoryData",
                            R"({"savedResources":[{"type":1,"count":2147483647},)"
                            R"({"type":2,"count":0}]})");
    EXPECT_EQ(RowsOf(MakeHolder(true, "max").GetAllResource()),
              (Rows{{1, std::numeric_limits<int>::max()}, {2, 0}, {150, 0}}));
}

TEST_F(InventoryTest, CountsStopAtTheEndsOfTheirRange) {
    InventoryDataHolder& bag = MakeHolder(false, "gang");
    engine::LogCapture log;
    bag.AddResource(1, std::numeric_limits<int>::max());
    // The first add lands exactly on the limit; these 5 more would overflow a signed int, so the
    // count stays where it is.
    bag.AddResource(1, 5);
    EXPECT_EQ(bag.GetResource(1), std::numeric_limits<int>::max());
    bag.AddResource(2, std::numeric_limits<int>::min());
    // The same at the lower end. An entry driven below zero by adding is kept, whereas a removal
    // that goes below zero drops it.
    bag.AddResource(2, -1);
    EXPECT_EQ(bag.GetResource(2), std::numeric_limits<int>::min());
    // Two counts were stopped, one at each end, but a single warning is logged for both.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "end of its range"), 1u) << "said once";
}

TEST_F(InventoryTest, RemovingFromTheHeroOffersAnInterstitialOnceTheGameIsPassed) {
    engine::SceneObject& sceneHolder = engine::SceneObject::Create("SceneController");
    sceneHolder.SetActive(false); // never starts: only its game-passed flag is read
    SceneController& scene = sceneHolder.Add<SceneController>();
    Singleton::AddSingleton(scene);
    InventoryDataHolder& hero = MakeHolder(true);
    InventoryDataHolder& other = MakeHolder(false, "gang");
    auto places = RegisterInterstitialPlaces({"ad_interstitial_resource_remove"});

    // Takes type 2 from 0 to -1, which drops the entry. The last removal in this test therefore
    // finds nothing held.
    hero.RemoveResource(2, 1);
    EXPECT_TRUE(sdk::AdCalls().empty()) << "game not passed: no ad is asked about";

    auto regions = PassTheGame(scene);
    // Without this check, the empty list expected for the other holder could merely mean that the
    // game had not been passed.
    ASSERT_TRUE(scene.IsGamePassed());
    other.AddResource(2, 1);
    // One is added first so that this is a real removal; the missing ad is then due to the holder
    // and not to an empty bag.
    other.RemoveResource(2, 1);
    EXPECT_TRUE(sdk::AdCalls().empty()) << "not the hero";
    hero.RemoveResource(2, 1); // nothing held: still offered
    // Exactly one entry: the removal made before the game was passed is not made up for later.
    EXPECT_EQ(InterstitialsShown(), (std::vector<std::string>{"ad_interstitial_resource_remove"}));
}

} // namespace
} // namespace game_tests
