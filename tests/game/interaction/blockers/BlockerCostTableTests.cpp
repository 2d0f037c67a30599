// The blocker cost table: the remote text by key, the default for keys it lacks, a malformed
// text (the default for every blocker, logged once), a key listed twice (the first row holds,
// logged), a type repeated in one cost (its last count), the remote layout written back; and
// blockers under bad input: a malformed text (the default cost opens them), a row nobody can pay
// (left out), no cost table at all (closed, the record kept).

#include "tests/game/interaction/blockers/BlockerWorld.h"

#include "engine/serial/Json.h"
#include "game/foundation/remote/RemoteSettings.h"
#include "game/interaction/blockers/BlockerVariants.h"
#include "sdk/SdkSettings.h"
#include "sdk/ZellKitGameConfig.h"
#include "tests/support/game/GameTestWorld.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

namespace blocker_tests {
namespace {

// The SDK's game-settings record with this cost text, as a fetched remote record would hold it.
void SetRemoteCostText(const std::string& text) {
    sdk::SdkSettings settings;
    settings.remoteSettings = ZellKitGameConfig{};
    settings.remoteSettings->OpenBlockerCostData = text;
    sdk::Configure(settings);
}

std::vector<std::pair<int, int>> Rows(const CostTable& table) {
    return {table.begin(), table.end()};
}

using RowList = std::vector<std::pair<int, int>>;

class BlockerCostTable : public ::testing::Test {
protected:
    BlockerCostTable() {
        RemoteSettings::ForgetReports();
        table->defaultOpenCost = {{0, 100}, {1, 5}};
    }
    // Registers the table with this remote text, as the registry does when it creates it.
    void Create(const std::string& text) {
        SetRemoteCostText(text);
        Singleton::AddSingleton(*table);
    }

    game_tests::GameTestWorld world;
    engine::LogCapture log;
    std::shared_ptr<BlockerOpenCostData> table = std::make_shared<BlockerOpenCostData>();
};

TEST_F(BlockerCostTable, AKeyGetsItsRemoteCostAndAnyOtherKeyTheDefaultTableItself) {
    Create(R"({"info":"spring costs","openData":[
        {"index":3,"cost":{"savedData":[{"resourceType":2,"resourceCount":7},
                                        {"resourceType":0,"resourceCount":40}]}},
        {"index":-1,"cost":{"savedData":[]}}]})");

    EXPECT_EQ(Rows(table->GetOpenCost(3)), (RowList{{2, 7}, {0, 40}}));
    EXPECT_TRUE(table->GetOpenCost(-1).Empty()) << "a listed empty cost stays empty";
    EXPECT_EQ(&table->GetOpenCost(4), &table->DefaultCost()) << "the default itself, no copy";
    EXPECT_EQ(Rows(table->GetOpenCost(4)), (RowList{{0, 100}, {1, 5}}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(BlockerCostTable, MalformedTextLeavesTheDefaultForEveryBlockerAndIsLoggedOnce) {
    const std::vector<std::string> malformed = {
        R"({"openData":[{"index":3,"cost":{"savedData":[{"resourceType":2,"resourceCount":7}]}},)",
        R"({"openData":[{"index":"three","cost":{"savedData":[]}}]})",
        R"([1,2,3])",
    };
    for (const std::string& text : malformed) {
        SCOPED_TRACE(text);
        RemoteSettings::ForgetReports();
        log.Clear();
        Create(text);
        Create(text); // created again in the same run
        EXPECT_EQ(&table->GetOpenCost(3), &table->DefaultCost());
        EXPECT_TRUE(table->OpenCostData().empty()) << "nothing of a half-read list is kept";
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "OpenBlockerCostData"), 1u);
    }
}

TEST_F(BlockerCostTable, AKeyListedTwiceKeepsItsFirstRowAndARepeatedTypeItsLastCount) {
    Create(R"({"openData":[
        {"index":3,"cost":{"savedData":[{"resourceType":1,"resourceCount":2},
                                        {"resourceType":1,"resourceCount":9}]}},
        {"index":3,"cost":{"savedData":[{"resourceType":1,"resourceCount":500}]}},
        {"index":5,"cost":{"savedData":[{"resourceType":2,"resourceCount":1}]}}]})");

    EXPECT_EQ(Rows(table->GetOpenCost(3)), (RowList{{1, 9}}));
    EXPECT_EQ(Rows(table->GetOpenCost(5)), (RowList{{2, 1}})) << "rows after the repeat count";
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "blocker key 3"), 1u);
}

TEST_F(BlockerCostTable, RegisteringAgainStartsFromTheRemoteTextAloneAndListsTheCatalogue) {
    auto catalogue = std::make_shared<ResourcesHelpData>();
    catalogue->resourcesKeys = {{"Money", 0}, {"Bottles", 1}, {"Scrap", 2}};
    Singleton::AddSingleton(*catalogue);
    Create(R"({"openData":[{"index":3,"cost":{"savedData":[]}}]})");
    table->SetOpenCost(8, Cost({{1, 1}}));
    Create("");

    EXPECT_FALSE(table->IsHasBlockerKey(3));
    EXPECT_FALSE(table->IsHasBlockerKey(8));
    EXPECT_EQ(table->AllResourcesList(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << "an empty text is no error";
}

// A remote row nobody can pay would be left out, and a blocker with nothing left to pay opens
// for free: the editor's row of that type stands in for it, and a remote cost with no payable row
// at all gives way to the editor's cost.
TEST_F(BlockerCostTable, ARemoteRowNobodyCanPayKeepsTheEditorsRowForThatType) {
    Create(R"({"openData":[
        {"index":3,"cost":{"savedData":[{"resourceType":1,"resourceCount":-8},
                                        {"resourceType":2,"resourceCount":7}]}},
        {"index":4,"cost":{"savedData":[{"resourceType":1,"resourceCount":-0}]}},
        {"index":5,"cost":{"savedData":[{"resourceType":2,"resourceCount":-8}]}},
        {"index":6,"cost":{"savedData":[{"resourceType":2,"resourceCount":0},
                                        {"resourceType":0,"resourceCount":40}]}}]})");

    EXPECT_EQ(Rows(table->GetOpenCost(3)), (RowList{{1, 5}, {2, 7}}));
    EXPECT_EQ(Rows(table->GetOpenCost(4)), (RowList{{1, 5}}));
    EXPECT_EQ(&table->GetOpenCost(5), &table->DefaultCost()) << "nothing payable: the editor's";
    EXPECT_EQ(Rows(table->GetOpenCost(6)), (RowList{{2, 0}, {0, 40}}))
        << "no editor row for type 2: the blocker leaves it out";
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "blocker key 3 has a cost row of resource 1 "
                                                 "count -8"),
              1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "blocker key 4"), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "blocker key 5 has no cost row that can be paid"),
              1u);
}

TEST_F(BlockerCostTable, TheWrittenRemoteLayoutIsOrderedByKeyAndReadsBackTheSame) {
    std::map<int, CostTable> costs{{7, Cost({{2, 3}})}, {1, Cost({{0, 10}, {1, 4}})}};
    const BlockerOpenCostData::JsonData written(costs, "made by the editor");
    const std::string text = engine::WriteRecord(written);
    EXPECT_EQ(text, R"({"info":"made by the editor","openData":[)"
                    R"({"index":1,"cost":{"savedData":[{"resourceType":0,"resourceCount":10},)"
                    R"({"resourceType":1,"resourceCount":4}]}},)"
                    R"({"index":7,"cost":{"savedData":[{"resourceType":2,"resourceCount":3}]}}]})");
    Create(text);
    EXPECT_EQ(Rows(table->GetOpenCost(1)), (RowList{{0, 10}, {1, 4}}));
    EXPECT_EQ(Rows(table->GetOpenCost(7)), (RowList{{2, 3}}));
}

TEST(BlockerCostFallback, ABlockerUnderAMalformedCostTextOpensOnceItsDefaultCostIsPaid) {
    RemoteSettings::ForgetReports();
    BlockerWorld world;
    world.costs->defaultOpenCost = {{1, 4}};
    SetRemoteCostText("{not json");
    Singleton::AddSingleton(*world.costs);
    BlockerSetup setup{"fallback", Cost({{2, 99}})};
    setup.keyed = false;
    auto& blocker = world.MakeLoaded<CharacterBlocker>(setup);
    ASSERT_EQ(Rows(blocker.OpenCostTable()), (RowList{{1, 4}}));
    world.Inventory().AddResource(1, 10);

    world.Enter(blocker);
    world.StepSeconds(1.0);

    EXPECT_TRUE(blocker.IsUnlocked());
    EXPECT_EQ(world.Inventory().GetResource(1), 6);
}

// A row nobody can pay (nothing due for it, or a resource the catalogue does not know) must not
// keep the blocker closed for good: it is left out of the blocker's cost and logged.
TEST(BlockerCostFallback, ARowNobodyCanPayIsLeftOutAndLoggedAndTheRestOpensTheBlocker) {
    const std::vector<std::string> rows = {
        R"({"resourceType":2,"resourceCount":-4})",
        R"({"resourceType":2,"resourceCount":0})",
        R"({"resourceType":77,"resourceCount":3})",
    };
    for (const std::string& row : rows) {
        SCOPED_TRACE(row);
        BlockerWorld world;
        engine::LogCapture log;
        world.costs->ReadRemote(R"({"openData":[{"index":100,"cost":{"savedData":[)"
                                R"({"resourceType":1,"resourceCount":2},)" +
                                row + "]}}]}");
        BlockerSetup setup{"odd", Cost({})};
        setup.keyed = false;
        auto& blocker = world.MakeLoaded<CharacterBlocker>(setup);
        EXPECT_EQ(Rows(blocker.OpenCostTable()), (RowList{{1, 2}}));
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "blocker 'Blocker odd'"), 1u);
        EXPECT_EQ(BlockerWorld::Row(blocker, 2), (std::pair{-1, -1})) << "no bubble row for it";
        world.Inventory().AddResource(1, 5);
        world.Inventory().AddResource(2, 5);

        world.Enter(blocker);
        world.StepSeconds(2.0);

        EXPECT_TRUE(blocker.IsUnlocked());
        EXPECT_EQ(world.Inventory().GetResource(1), 3);
        EXPECT_EQ(world.Inventory().GetResource(2), 5) << "nothing was due of type 2";
    }
}

// The remote cost of -8 for the pile's one resource: the blocker costs the editor's 4 of it and
// opens only once they are paid, never for free.
TEST(BlockerCostFallback, ANegativeRemoteRowDoesNotOpenTheBlockerForFree) {
    for (const char* count : {"-8", "-0"}) {
        SCOPED_TRACE(count);
        RemoteSettings::ForgetReports();
        BlockerWorld world;
        world.costs->defaultOpenCost = {{1, 4}};
        SetRemoteCostText(std::string(R"({"openData":[{"index":100,"cost":{"savedData":[)") +
                          R"({"resourceType":1,"resourceCount":)" + count + "}]}}]}");
        Singleton::AddSingleton(*world.costs);
        BlockerSetup setup{"pile", Cost({})};
        setup.keyed = false;
        auto& blocker = world.MakeLoaded<CharacterBlocker>(setup);
        ASSERT_EQ(Rows(blocker.OpenCostTable()), (RowList{{1, 4}}));

        world.Enter(blocker);
        world.StepSeconds(1.0);
        EXPECT_FALSE(blocker.IsUnlocked()) << "nothing paid yet";
        world.Leave(blocker);
        world.Inventory().AddResource(1, 10);
        world.Enter(blocker);
        world.StepSeconds(2.0);

        EXPECT_TRUE(blocker.IsUnlocked());
        EXPECT_EQ(world.Inventory().GetResource(1), 6);
    }
}

// Stored payments stay in range: two rows of one resource that add past the int maximum stop at
// it, and a negative row (no payment writes one) is left out, logged.
TEST(BlockerStoredRows, RowsOfOneTypeSaturateAndANegativeRowIsLeftOut) {
    BlockerWorld world;
    engine::LogCapture log;
    world.w.world.Store().SetString(
        BlockerWorld::Record("huge"),
        R"({"isOpen":false,"addedResource":[{"resource":1,"count":2147483647},)"
        R"({"resource":1,"count":5},{"resource":2,"count":-3},{"resource":2,"count":1}]})");
    auto& blocker = world.MakeLoaded<CharacterBlocker>({"huge", Cost({{1, 10}, {2, 3}})});

    EXPECT_EQ(blocker.Paid(1), std::numeric_limits<int>::max());
    EXPECT_EQ(blocker.Paid(2), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "stored paid row of resource 2 count -3"), 1u);
    EXPECT_FALSE(blocker.IsUnlocked()) << "type 2 is still due";
}

// Without a registered cost table nothing says what a blocker costs: it stays closed rather than
// opening for free and storing that opening for good.
TEST(BlockerCostFallback, WithoutACostTableABlockerStaysClosedAndItsRecordIsKept) {
    BlockerWorld world(false);
    engine::LogCapture log;
    const std::string stored = R"({"isOpen":false,"addedResource":[{"resource":1,"count":4}]})";
    world.w.world.Store().SetString(BlockerWorld::Record("untabled"), stored);
    auto& blocker = world.MakeLoaded<CharacterBlocker>({"untabled", Cost({{1, 10}})});
    auto& other = world.MakeLoaded<CharacterBlocker>({"untabled-2", Cost({{1, 10}})});
    world.Inventory().AddResource(1, 5);

    world.Enter(blocker);
    BlockerWorld::Enter(blocker, world.Stranger());
    world.Enter(other);
    world.StepSeconds(2.0);

    EXPECT_FALSE(blocker.IsUnlocked());
    EXPECT_FALSE(other.IsUnlocked());
    EXPECT_EQ(blocker.Paid(1), 4);
    EXPECT_EQ(world.Inventory().GetResource(1), 5) << "nothing is taken for an unknown cost";
    EXPECT_EQ(world.Stored(BlockerWorld::Record("untabled")), stored);
    EXPECT_EQ(world.Stored(BlockerWorld::Record("untabled-2")), "");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no blocker cost table"), 1u) << "once per run";
}

} // namespace
} // namespace blocker_tests
