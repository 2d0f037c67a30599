// The offline-income settings: the remote overwrite at registration, the checks on the remote
// numbers, the per-minute table of a row and the editor's JSON text.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Log.h"
#include "game/foundation/remote/RemoteSettings.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/inventory/ResourcesHelpData.h"
#include "game/regions/income/OfflineIncomeData.h"
#include "sdk/SdkSettings.h"
#include "sdk/ZellKitGameConfig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game_tests {
namespace {

// Each entry of the list is a resource type and its value per minute: Row(2, {{0, 0.5f}}) is
// location 2 earning 0.5 of type 0 a minute. The list is taken by value and moved into the row.
RegionsIncome Row(int location, std::vector<ResourceIncome> resources) {
    RegionsIncome row;
    row.Location = location;
    row.Resources = std::move(resources);
    return row;
}

// An editor asset whose values all differ from the fresh ones, so that "kept" is visible.
void MakeEditorAsset(OfflineIncomeData& data) {
    data.OnlyMoneyIncome = false;
    data.MaxHoursOffline = 8;
    data.MaxRegionResourceAmount = 500;
    data.MaxTotalResourceAmount = 700;
    data.RvMultiplier = 3;
    data.IdleIncomeCollectCoef = 0.5f;
    data.MoneyIncomeTable = {Row(2, {{0, 0.5f}})};
    data.ResourceIncomeTable = {Row(3, {{1, 1.0f}, {4, 0.25f}})};
}

// The record of already reported remote errors outlives a single test, so it is cleared before and
// after each one. Otherwise a message logged in one test could be missing in the next. The data
// member holds the editor values, and tests that read into another object use it as the untouched
// reference.
class OfflineIncomeSettings : public ::testing::Test {
protected:
    void SetUp() override {
        RemoteSettings::ForgetReports();
        MakeEditorAsset(data);
    }
    void TearDown() override { RemoteSettings::ForgetReports(); }

    GameTestWorld world;
    engine::LogCapture log;
    OfflineIncomeData data;
};

// The whole written records are compared instead of chosen members, so a change to any written
// member shows. Each text is read into its own new object while the fixture's data stays the
// reference.
TEST_F(OfflineIncomeSettings, RemoteTextsThatSetNothingLeaveTheEditorValues) {
    for (const char* text : {"", "{}", "  "}) {
        OfflineIncomeData read;
        MakeEditorAsset(read);
        read.ReadRemote(text);
        EXPECT_EQ(engine::WriteRecord(read, false), engine::WriteRecord(data, false))
            << "text '" << text << "'";
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// A list that the text does not name must not be emptied. The resource table is checked down to
// its two entries, because a row could survive with its contents lost.
TEST_F(OfflineIncomeSettings, ARemoteSwitchAloneKeepsBothTables) {
    data.ReadRemote(R"({"OnlyIdleMoneyIncome": false})");
    EXPECT_FALSE(data.OnlyIdleMoneyIncome);
    ASSERT_EQ(data.MoneyIncomeTable.size(), 1u);
    EXPECT_EQ(data.MoneyIncomeTable[0].Location, 2);
    ASSERT_EQ(data.ResourceIncomeTable.size(), 1u);
    EXPECT_EQ(data.ResourceIncomeTable[0].Resources.size(), 2u);
    EXPECT_EQ(data.MaxHoursOffline, 8);
}

// The remote table replaces and does not merge: the size is 2 and not 3, and the editor's row for
// location 2 is gone from the front. A row with an empty resource list still counts as a row. The
// resource table is not named in the text and keeps its one row.
TEST_F(OfflineIncomeSettings, ARemoteTableReplacesTheEditorsTable) {
    data.ReadRemote(R"({"MoneyIncomeTable": [
        {"Location": 5, "Resources": [{"ResourceType": 0, "ValuePerMinute": 2.5}]},
        {"Location": 6, "Resources": []}], "MaxTotalResourceAmount": 0})");
    ASSERT_EQ(data.MoneyIncomeTable.size(), 2u);
    EXPECT_EQ(data.MoneyIncomeTable[0].Location, 5);
    ASSERT_EQ(data.MoneyIncomeTable[0].Resources.size(), 1u);
    EXPECT_FLOAT_EQ(data.MoneyIncomeTable[0].Resources[0].ValuePerMinute, 2.5f);
    EXPECT_EQ(data.MaxTotalResourceAmount, 0) << "a zero cap is a valid way to switch income off";
    EXPECT_EQ(data.ResourceIncomeTable.size(), 1u);
}

// Every text pairs one refused number with one valid one. That tells dropping a single value apart
// from refusing the whole text, which would also keep the editor value but lose its valid
// neighbour.
TEST_F(OfflineIncomeSettings, OutOfRangeRemoteNumbersKeepTheirEditorValueAndAreLoggedOnce) {
    struct Case {
        const char* text;
        const char* member;
        // A pointer to member lets one loop check a different field for each case, through
        // read.*(c.field).
        int OfflineIncomeData::*field;
        int kept;
    };
    // Zero is refused for RvMultiplier although the caps accept it: a cap of 0 means no income, so
    // the lower limits of these members differ.
    const Case cases[] = {
        {R"({"MaxHoursOffline": -1, "MaxRegionResourceAmount": 40})", "MaxHoursOffline",
         &OfflineIncomeData::MaxHoursOffline, 8},
        {R"({"MaxRegionResourceAmount": -5, "MaxHoursOffline": 2})", "MaxRegionResourceAmount",
         &OfflineIncomeData::MaxRegionResourceAmount, 500},
        {R"({"MaxTotalResourceAmount": -1000, "MaxHoursOffline": 2})", "MaxTotalResourceAmount",
         &OfflineIncomeData::MaxTotalResourceAmount, 700},
        {R"({"RvMultiplier": -2, "MaxHoursOffline": 2})", "RvMultiplier",
         &OfflineIncomeData::RvMultiplier, 3},
        {R"({"RvMultiplier": 0, "MaxHoursOffline": 2})", "RvMultiplier",
         &OfflineIncomeData::RvMultiplier, 3},
    };
    for (const Case& c : cases) {
        // Two cases use RvMultiplier, so the reports are forgotten for each case. Without this the
        // later one could find its member already reported and log nothing.
        RemoteSettings::ForgetReports();
        log.Clear();
        // Both rounds read into a new object, so logging only once has to rest on state kept
        // outside the record.
        for (int registration = 0; registration < 2; ++registration) {
            OfflineIncomeData read;
            MakeEditorAsset(read);
            read.ReadRemote(c.text);
            EXPECT_EQ(read.*(c.field), c.kept) << c.text;
            // The rest of the text still applies.
            EXPECT_TRUE(read.MaxHoursOffline == 2 || read.MaxRegionResourceAmount == 40) << c.text;
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Error, c.member), 1u)
            << c.text << ": one line for two registrations";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'OfflineIncomeData'")) << c.text;
    }
}

// Registering the singleton is what reads the SDK's text, so sdk::Configure has to come before
// AddSingleton. These records start from the fresh values and not the editor's: 6 hours and a
// multiplier of 2, where the fixture's data has 8 and 3.
TEST_F(OfflineIncomeSettings, RegistrationReadsTheSdksTextAndAnUnreadableTextChangesNothing) {
    sdk::SdkSettings settings;
    settings.remoteSettings = ZellKitGameConfig{};
    settings.remoteSettings->OfflineIncomeData =
        R"({"OfflineIncomeEnabled": false, "RvMultiplier": 4})";
    sdk::Configure(settings);
    auto registered = std::make_shared<OfflineIncomeData>();
    Singleton::AddSingleton(*registered);
    EXPECT_FALSE(registered->OfflineIncomeEnabled);
    EXPECT_EQ(registered->RvMultiplier, 4);
    EXPECT_EQ(registered->MaxHoursOffline, 6) << "a missing key keeps the fresh value";

    // The text is valid JSON but holds a string where a number belongs. The multiplier must end at
    // the fresh 2, not at the 4 that the first registration read.
    settings.remoteSettings->OfflineIncomeData = R"({"RvMultiplier": "double"})";
    sdk::Configure(settings);
    auto refused = std::make_shared<OfflineIncomeData>();
    Singleton::AddSingleton(*refused);
    EXPECT_EQ(refused->RvMultiplier, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'OfflineIncomeData' cannot be read"));
}

// Type 7 appears first with 0.5 and later with 9.0. The first value and the first position both
// win, so the order is 7, 0, 3 and not sorted by type. Type 3 keeps its entry although its rate is
// 0.
TEST(RegionsIncomeRow, PerMinuteTableKeepsListOrderAndTheFirstValueOfARepeatedType) {
    engine::LogCapture log;
    const RegionsIncome row = Row(4, {{7, 0.5f}, {0, 2.0f}, {7, 9.0f}, {3, 0.0f}});
    const auto table = row.GetIncomeTablePerMinute();
    std::vector<int> order;
    for (const auto& [type, value] : table) {
        order.push_back(type);
    }
    EXPECT_EQ(order, (std::vector<int>{7, 0, 3}));
    EXPECT_FLOAT_EQ(*table.Find(7), 0.5f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "resource type 7 is listed again"));
}

// GetJson also fills Info as a side effect, one line per catalogue key, so the catalogue must be
// registered before the call.
TEST_F(OfflineIncomeSettings, GetJsonListsTheResourceKeysAndReadsBackAsTheSameRecord) {
    auto catalogue = std::make_shared<ResourcesHelpData>();
    catalogue->resourcesKeys = {{"Money", 0}, {"Wood", 3}};
    Singleton::AddSingleton(*catalogue);
    const std::string json = data.GetJson();
    EXPECT_EQ(data.Info, "0 = Money;\n3 = Wood;\n");

    // The copy starts from fresh values, which differ from the editor values in data. A member
    // missing from the JSON would therefore show up as a difference between the two written
    // records.
    OfflineIncomeData copy;
    copy.ReadRemote(json);
    EXPECT_EQ(engine::WriteRecord(copy, false), engine::WriteRecord(data, false));
    EXPECT_EQ(copy.IncomeTable().size(), 1u);
    EXPECT_EQ(copy.IncomeTable()[0].Location, 3) << "OnlyMoneyIncome is off: the resource table";
}

} // namespace
} // namespace game_tests
