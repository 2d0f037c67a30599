// The game-settings record: its field names, what ZellKit::gameConfig hands out, the --sdk file's
// "remoteSettings" member and the content's settings/remote.json.

#include "engine/serial/Json.h"
#include "sdk/ZellKitGameConfig.h"
#include "tests/sdk/SdkTestSupport.h"
#include "tests/support/HostileJson.h"
#include "tests/support/TempFolder.h"

#include <vector>

namespace sdk_tests {
namespace {

using test_support::TempFolder;

ZellKitGameConfig Sample() {
    ZellKitGameConfig config;
    config.TrashCanData = R"({"dropMultiplier":2})";
    config.InterPopupData = R"({"PlaceStructs":[]})";
    config.IsMapEnabled = 1;
    config.regionAttackTimePeriod = 6;
    config.ClothShopRefreshRate = 12;
    return config;
}

TEST(ZellKitGameConfigFieldsTest, NamesEveryFieldAsTheSdkDoesInOrder) {
    const engine::Json json = engine::ToJson(ZellKitGameConfig{});
    std::vector<std::string> names;
    for (const auto& [name, value] : json.items()) {
        names.push_back(name);
        EXPECT_TRUE(value == "" || value == 0) << name;
    }
    const std::vector<std::string> expected = {
        "OpenBlockerCostData", "BridgeUpgradeCostData", "RVResourceStackData",
        "TrashCanData",        "CharactersData",        "InAppPurchaseData",
        "OfflineIncomeData",   "DiscordData",           "ModifiersUpgradesData",
        "AudioData",           "IsMapEnabled",          "regionAttackTimePeriod",
        "InterPopupData",      "ClothShopRefreshRate",  "TicketsCostData"};
    EXPECT_EQ(names, expected);
}

using ZellKitGameConfigTest = SdkTest;

TEST_F(ZellKitGameConfigTest, WithoutARecordHandsOutANewEmptyOneEachTime) {
    ZellKitGameConfig& first = ZellKit::gameConfig();
    EXPECT_EQ(first, ZellKitGameConfig{});
    first.IsMapEnabled = 1;
    first.AudioData = "{}";
    EXPECT_EQ(ZellKit::gameConfig(), ZellKitGameConfig{});
}

TEST_F(ZellKitGameConfigTest, HandsOutTheHeldRecordUntilReset) {
    sdk::SdkSettings settings;
    settings.remoteSettings = Sample();
    sdk::Configure(settings);
    EXPECT_EQ(ZellKit::gameConfig(), Sample());
    EXPECT_EQ(&ZellKit::gameConfig(), &ZellKit::gameConfig());
    sdk::Reset();
    EXPECT_EQ(ZellKit::gameConfig(), ZellKitGameConfig{});
}

// ---- the --sdk file's "remoteSettings" member ----

TEST(SdkRemoteSettingsFileTest, ReadsTheRecordByItsFieldList) {
    TempFolder temp;
    temp.Write("partial.json", R"({ "remoteSettings": {
        "TrashCanData": "{\"dropMultiplier\":2}", "InterPopupData": "{\"PlaceStructs\":[]}",
        "IsMapEnabled": 1, "regionAttackTimePeriod": 6, "ClothShopRefreshRate": 12.0,
        "NotAField": [1, 2]
    } })");
    const sdk::SdkSettings partial = sdk::ReadSdkSettings(temp.Path() / "partial.json");
    ASSERT_TRUE(partial.remoteSettings.has_value());
    EXPECT_EQ(*partial.remoteSettings, Sample());

    temp.Write("empty.json", R"({ "remoteSettings": {} })");
    EXPECT_EQ(sdk::ReadSdkSettings(temp.Path() / "empty.json").remoteSettings, ZellKitGameConfig{});
    temp.Write("absent.json", R"({ "initDelaySeconds": 1 })");
    EXPECT_FALSE(sdk::ReadSdkSettings(temp.Path() / "absent.json").remoteSettings.has_value());
}

struct MalformedCase {
    std::string name;
    std::string record; // the record's JSON text
    std::vector<std::string> mentions;
};

const std::vector<MalformedCase>& MalformedRecords() {
    static const std::vector<MalformedCase> table = {
        {"Array", R"([ { "IsMapEnabled": 1 } ])", {"object", "an array"}},
        {"TextAsNumber", R"({ "AudioData": 5 })", {"AudioData", "a string", "an integer"}},
        // A text field holds text, not the JSON it stands for.
        {"TextAsObject",
         R"({ "IsMapEnabled": 1, "InterPopupData": { "PlaceStructs": [] } })",
         {"InterPopupData", "an object"}},
        {"IntegerAsText", R"({ "IsMapEnabled": "1" })", {"IsMapEnabled", "a string"}},
        {"IntegerWithFraction", R"({ "regionAttackTimePeriod": 1.5 })", {"regionAttackTimePeriod"}},
        {"IntegerOutOfRange",
         R"({ "ClothShopRefreshRate": 4294967296 })",
         {"ClothShopRefreshRate"}},
    };
    return table;
}

TEST(SdkRemoteSettingsFileTest, RefusesAMalformedRecordWithOneLine) {
    TempFolder temp;
    for (const MalformedCase& c : MalformedRecords()) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = temp.Path() / (c.name + ".json");
        temp.Write(c.name + ".json", R"({ "remoteSettings": )" + c.record + " }");
        std::vector<std::string> mentions = c.mentions;
        mentions.push_back("\"remoteSettings\"");
        ExpectOneLineNaming(ErrorOf([&] { sdk::ReadSdkSettings(file); }), file, mentions);
    }
}

// ---- the content's settings/remote.json ----

class SdkRemoteSettingsContentTest : public ::testing::Test {
protected:
    std::filesystem::path Content() const { return temp.Path() / "content"; }
    std::filesystem::path RemoteFile() const { return Content() / "settings" / "remote.json"; }
    void WriteRemote(const std::string& text) const {
        temp.Write("content/settings/remote.json", text);
    }

    TempFolder temp;
    engine::LogCapture log;
};

TEST_F(SdkRemoteSettingsContentTest, LoadsTheDemoContentsRecordQuietly) {
    const ZellKitGameConfig demo =
        sdk::LoadRemoteSettings(std::filesystem::path(DRIFTERS_SOURCE_DIR) / "content");
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_GT(demo.regionAttackTimePeriod, 0);
    const engine::Json popups = engine::Json::parse(demo.InterPopupData);
    ASSERT_TRUE(popups.contains("PlaceStructs"));
    EXPECT_FALSE(popups["PlaceStructs"].empty());
}

TEST_F(SdkRemoteSettingsContentTest, LoadsAWrittenRecord) {
    WriteRemote(R"({ "TrashCanData": "{\"dropMultiplier\":2}",
        "InterPopupData": "{\"PlaceStructs\":[]}", "IsMapEnabled": 1,
        "regionAttackTimePeriod": 6, "ClothShopRefreshRate": 12 })");
    EXPECT_EQ(sdk::LoadRemoteSettings(Content()), Sample());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SdkRemoteSettingsContentTest, AMissingFileGivesAnEmptyRecordAndOneWarning) {
    EXPECT_EQ(sdk::LoadRemoteSettings(Content()), ZellKitGameConfig{});
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log.Entries()[0].message.find(RemoteFile().string()), std::string::npos);
}

TEST_F(SdkRemoteSettingsContentTest, AMalformedFileGivesAnEmptyRecordAndOneError) {
    std::vector<MalformedCase> table = MalformedRecords();
    table.push_back({"NotJson", R"({ "IsMapEnabled": 1, })", {"not valid JSON"}});
    table.push_back({"Nothing", "", {"not valid JSON"}});
    table.push_back({"NumberPastDoubleRange",
                     std::string(R"({ "IsMapEnabled": )") + test_support::HugeNumber + " }",
                     {"not valid JSON", "beyond the range of a double"}});
    table.push_back({"NestedTooDeep",
                     R"({ "AudioData": )" + test_support::DeepArrays() + R"(, "IsMapEnabled": 1 })",
                     {"not valid JSON", "nested deeper"}});
    for (const MalformedCase& c : table) {
        SCOPED_TRACE(c.name);
        log.Clear();
        WriteRemote(c.record);
        // All or nothing: valid fields beside the broken one are not kept either.
        EXPECT_EQ(sdk::LoadRemoteSettings(Content()), ZellKitGameConfig{});
        ASSERT_EQ(log.Entries().size(), 1u);
        const engine::LogEntry& entry = log.Entries()[0];
        EXPECT_EQ(entry.level, engine::LogLevel::Error);
        EXPECT_EQ(entry.message.find('\n'), std::string::npos);
        EXPECT_EQ(entry.message.rfind(RemoteFile().string() + ": ", 0), 0u) << entry.message;
        for (const std::string& text : c.mentions) {
            EXPECT_NE(entry.message.find(text), std::string::npos) << entry.message;
        }
    }
}

} // namespace
} // namespace sdk_tests
