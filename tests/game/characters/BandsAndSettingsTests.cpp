// The gang table as the editor writes it (rows, named bands) and as the registry builds it, and
// the character factors overwritten from their remote text at registration.

#include "tests/support/game/CharacterRig.h"
#include "tests/support/game/GameTestWorld.h"

#include "engine/content/ContentFolder.h"
#include "engine/core/Log.h"
#include "game/characters/BandData.h"
#include "game/characters/CharactersData.h"
#include "game/foundation/remote/RemoteSettings.h"
#include "game/foundation/startup/RegisterGame.h"
#include "game/foundation/startup/Singleton.h"
#include "sdk/SdkSettings.h"
#include "sdk/ZellKitGameConfig.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game_tests {
namespace {

// Follows two kinds of game data from their source to the registered singleton. The gang table
// goes from editor rows, typed in code or read from content, through OnSingletonCreate into a
// lookup that IsEnemy asks. The character factors start from editor values and are overwritten
// from a remote text when the record is registered. In both cases the input has to be in place
// before registration, since that is when it is read.
TEST(BandTable, HostilityIsOneWayAndOnlyWhatARowLists) {
    struct Case {
        const char* name;
        std::vector<BandData::BandEnemesRule> rows;
        int band1;
        int band2;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"2 lists 3", {{2, {3}}}, 2, 3, true},
        {"3 has no row", {{2, {3}}}, 3, 2, false},
        {"a band is no enemy of itself", {{2, {3}}, {7, {2}}}, 7, 7, false},
        {"unless its row lists it", {{7, {7}}}, 7, 7, true},
        {"an empty row", {{4, {}}}, 4, 4, false},
    };
    for (const Case& c : cases) {
        GameTestWorld world;
        auto table = std::make_shared<BandData>();
        table->bandEnemesEditor = c.rows;
        Singleton::AddSingleton(*table);
        EXPECT_EQ(BandData::Instance().IsEnemy(c.band1, c.band2), c.expected) << c.name;
    }
}

TEST(BandTable, RegistrationRebuildsTheLookupFromTheRowsOfTheTime) {
    GameTestWorld world;
    BandData table;
    // The rows are changed and the table registered by hand here, without the singleton store, so
    // the same object can go through it twice.
    table.bandEnemesEditor = {{2, {3}}};
    table.OnSingletonCreate();
    ASSERT_TRUE(table.IsEnemy(2, 3));

    // An edited table built again forgets the old rows instead of merging them.
    table.bandEnemesEditor = {{3, {2}}};
    table.OnSingletonCreate();
    EXPECT_FALSE(table.IsEnemy(2, 3));
    EXPECT_TRUE(table.IsEnemy(3, 2));
    // The old row for 2 must be gone entirely, not just left with an empty list.
    EXPECT_EQ(table.BandEnemes().size(), 1u);
}

TEST(BandTable, TheEditorsRowsAndBandNamesComeFromContent) {
    // Needed before the asset is loaded, since the file names its type as a string.
    RegisterGameTypes();
    GameTestWorld world;
    engine::LogCapture log;
    // Both files are written before the content folder is opened on them; the build file lists no
    // scenes because the table is loaded directly.
    world.Folder().Write("build.json", R"({"scenes": []})");
    world.Folder().Write("data/Bands.json", R"({ "type": "BandData", "fields": {
        "bandEnemesEditor": [ { "mainBand": 2, "enemesBand": [3, 1] } ],
        "bandKeys": [ { "text": "Slums gang", "value": 2 }, { "text": "Rivals", "value": 3 } ] } })");
    engine::ContentFolder content(world.Folder().Path());
    std::shared_ptr<BandData> table = content.LoadAssetOf<BandData>("data/Bands.json");
    ASSERT_NE(table, nullptr);
    Singleton::AddSingleton(*table);

    // 1 is the second entry in the row's list, so the whole list has to be read and not just its
    // head.
    EXPECT_TRUE(BandData::Instance().IsEnemy(2, 1));
    // Band 3 is listed as an enemy but has no row of its own, so it has none in return.
    EXPECT_FALSE(BandData::Instance().IsEnemy(3, 2));
    ASSERT_EQ(BandData::GetBandKeys().size(), 2u);
    EXPECT_EQ(NameOfKey(BandData::GetBandKeys(), 3), "Rivals");
    // Compares addresses, so an equal copy of the list would not do.
    EXPECT_EQ(&BandData::BandEnemesRule::GetBandKeys(), &BandData::GetBandKeys())
        << "the rows' dropdown is the table's own list";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << "every field name is known";
}

// The bundled table is read under the current field names (an old name would only warn and
// leave the table empty) and gives the hero's targeting its gangs.
TEST(BandTable, TheBundledTableReadsWithoutUnknownFields) {
    RegisterGameTypes();
    GameTestWorld world;
    // Starts listening before the load, so a warning about an unknown field cannot slip by unseen.
    engine::LogCapture log;
    engine::ContentFolder content(DemoContentPath());
    std::shared_ptr<BandData> table = content.LoadAssetOf<BandData>("data/BandData.asset.json");
    ASSERT_NE(table, nullptr);
    // Builds the lookup directly; until this runs the loaded rows have not been turned into
    // answers for IsEnemy.
    table->OnSingletonCreate();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    EXPECT_TRUE(table->IsEnemy(BandData::PlayerBand, 2));
    EXPECT_TRUE(table->IsEnemy(BandData::PlayerBand, 3));
    EXPECT_FALSE(table->IsEnemy(BandData::HiredDrifterBand, 2)) << "drifters have no row";
    EXPECT_FALSE(table->bandKeys.empty());
}

// Registers character records under different remote texts. What has already been reported is kept
// outside the fixture, so it is cleared before and after each test; a report made elsewhere could
// otherwise affect the error counts here.
class CharacterFactors : public ::testing::Test {
protected:
    CharacterFactors() { RemoteSettings::ForgetReports(); }
    ~CharacterFactors() override { RemoteSettings::ForgetReports(); }

    // Registers a fresh record (editor values `editor`) under the remote text, or under a remote
    // record without the field when `text` is empty.
    const CharactersData& Register(std::optional<std::string> text,
                                   const CharactersData& editor = CharactersData{}) {
        // Starts from new settings on each call, so a text from an earlier call does not linger
        // when this one has none.
        sdk::SdkSettings settings;
        settings.remoteSettings = ZellKitGameConfig{};
        if (text) {
            settings.remoteSettings->CharactersData = *text;
        }
        // Must come before AddSingleton, because the record picks up the remote text while it is
        // being registered.
        sdk::Configure(settings);
        // A copy, so the overwriting does not reach the caller's editor values. Read the returned
        // reference before the next call, which lets go of this record.
        data = std::make_shared<CharactersData>(editor);
        Singleton::AddSingleton(*data);
        return Singleton::GetSingleton<CharactersData>();
    }

    GameTestWorld world;
    engine::LogCapture log;
    std::shared_ptr<CharactersData> data;
};

// Listed in the order used by the tables below: enemy attack, enemy HP, boss attack, boss HP.
struct Factors {
    float enemyAttack;
    float enemyHP;
    float bossAttack;
    float bossHp;
};

void ExpectFactors(const CharactersData& data, Factors expected, const std::string& name) {
    EXPECT_FLOAT_EQ(data.enemyAttackCoef, expected.enemyAttack) << name;
    EXPECT_FLOAT_EQ(data.enemyHPCoef, expected.enemyHP) << name;
    EXPECT_FLOAT_EQ(data.bossAttackCoef, expected.bossAttack) << name;
    EXPECT_FLOAT_EQ(data.bossHpCoef, expected.bossHp) << name;
}

TEST_F(CharacterFactors, TheRemoteTextOverwritesOnlyTheKeysItCarries) {
    struct Case {
        const char* name;
        std::optional<std::string> text;
        Factors expected;
    };
    // In "two keys" the factors go from {1, 1, 1, 1} to {1, 0, 2.5, 1}: a 0 is a real value and is
    // taken over, and the keys left out keep the editor's 1. A missing text, blank text and an
    // empty object all change nothing.
    const std::vector<Case> cases = {
        {"no text", std::nullopt, {1, 1, 1, 1}},
        {"an empty object", "{}", {1, 1, 1, 1}},
        {"whitespace", "  \n", {1, 1, 1, 1}},
        {"two keys", R"({"enemyHPCoef": 0, "bossAttackCoef": 2.5})", {1, 0, 2.5f, 1}},
        {"all four",
         R"({"enemyAttackCoef": 0.5, "enemyHPCoef": 3, "bossAttackCoef": 4,
                         "bossHpCoef": 1.25})",
         {0.5f, 3, 4, 1.25f}},
        {"an unknown key is ignored", R"({"bossHpCoef": 2, "enemyDefenceCoef": 9})", {1, 1, 1, 2}},
    };
    for (const Case& c : cases) {
        ExpectFactors(Register(c.text), c.expected, c.name);
    }
    // Checked over all the rows together: neither a blank text nor an unknown key counts as
    // malformed.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(CharacterFactors, AMalformedTextIsLoggedOnceAndLeavesTheEditorValues) {
    CharactersData editor;
    // Differs from the default of 1, so falling back to defaults instead of the editor values
    // would be noticed.
    editor.bossHpCoef = 3.0f;
    // The first text is valid JSON with a usable enemyHPCoef of 2, yet the expected value stays 1:
    // one bad key discards the whole text, so no half-applied set of factors remains.
    const std::vector<std::string> texts = {
        R"({"enemyHPCoef": 2, "bossAttackCoef": "strong"})", // one key of the wrong type
        R"({"enemyHPCoef": 2)",                              // cut short
        R"([1, 2, 3, 4])",                                   // not an object
    };
    for (const std::string& text : texts) {
        // Reports and captured lines are both cleared for each text, so the single error expected
        // below belongs to this text alone.
        RemoteSettings::ForgetReports();
        log.Clear();
        ExpectFactors(Register(text, editor), {1, 1, 1, 3}, text);
        // The message has to name the setting, so that the faulty remote field can be found from
        // the log.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "'CharactersData'"), 1u) << text;
    }
}

} // namespace
} // namespace game_tests
