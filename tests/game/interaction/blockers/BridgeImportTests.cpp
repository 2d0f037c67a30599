// The editor's import of the bridge level table from the remote text: the header dropped, comma
// lines appended to the open record, "3 - Wood" fields read by the number before the dash
// against the resource key list, and bad fields skipping only their pair.

#include "game/interaction/blockers/BridgeUpgradeData.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Rows = std::vector<std::pair<int, int>>;

// Position i of the key list holds resource key 10 + i: an index read as a key shows.
const NamedKeyList keys = {{"Money", 10}, {"Wood", 11}, {"Stone", 12}, {"Glass", 13}};

// Flattens each parsed level into plain pairs, so EXPECT_EQ compares the levels, their pairs and
// the order of both in one go, and a failed case prints the whole table.
std::vector<Rows> Levels(const std::string& text) {
    std::vector<Rows> levels;
    for (const BridgeUpgradeData::UpgradeLevel& level :
         BridgeUpgradeData::ParseLevels(text, keys)) {
        Rows rows(level.resources.begin(), level.resources.end());
        levels.push_back(rows);
    }
    return levels;
}

// One import text with the exact result it must give. The warning count is exact too: "2.5" and
// "abc" as the two counts of one record give 3, one for each bad pair and one for the level then
// left empty.
struct ImportCase {
    const char* name;
    std::string text;
    std::vector<Rows> levels;
    std::size_t warnings;
};

// Expected keys come from positions: "3 - Wood" gives key 13, the entry at position 3, although
// Wood itself sits at position 1 with key 11.
TEST(BridgeImport, EachRecordBecomesALevelInOrderAndBadPairsAreSkippedWithALine) {
    const std::vector<ImportCase> cases = {
        {"header only", "Level,Resource,Count", {}, 0},
        {"the header is dropped even when it reads like a level",
         "1,1 - Wood,9\n1,1 - Wood,2\n2,2 - Stone,3",
         {{{11, 2}}, {{12, 3}}},
         0},
        {"two pairs in a line", "h\n1,1 - Wood,2,3 - Glass,4", {{{11, 2}, {13, 4}}}, 0},
        {"comma lines add pairs to the open record",
         "h\n1,1 - Wood,2\n,2 - Stone,5\n,3 - Glass,1\n2,1 - Wood,3",
         {{{11, 2}, {12, 5}, {13, 1}}, {{11, 3}}},
         0},
        {"a comma line before any record is skipped",
         "h\n,1 - Wood,2\n1,2 - Stone,3",
         {{{12, 3}}},
         1},
        {"carriage returns and spaces around the index",
         "h\r\n1, 3 - Wood ,2\r\n2,0-Money, 7\r\n",
         {{{13, 2}}, {{10, 7}}},
         0},
        {"the name after the dash is not read", "h\n1,2 - Wood,2", {{{12, 2}}}, 0},
        {"an index outside the key list skips its pair",
         "h\n1,4 - Sand,2,1 - Wood,1",
         {{{11, 1}}},
         1},
        {"a negative index skips its pair", "h\n1,-1 - Sand,2,1 - Wood,1", {{{11, 1}}}, 1},
        {"an index that is not a number skips its pair",
         "h\n1,x - Wood,2,2 - Stone,1",
         {{{12, 1}}},
         1},
        {"a count that is not a whole number skips its pair",
         "h\n1,1 - Wood,2.5,2 - Stone,abc",
         {},
         3},
        {"a count of 0 or less skips its pair",
         "h\n1,1 - Wood,0,2 - Stone,-3,3 - Glass,1",
         {{{13, 1}}},
         2},
        {"a resource without a count", "h\n1,1 - Wood,2,2 - Stone", {{{11, 2}}}, 1},
        {"a level left without pairs is dropped, the next keeps its place",
         "h\n1,9 - Sand,2\n2,1 - Wood,4",
         {{{11, 4}}},
         2},
        {"blank lines are skipped", "h\n\n1,1 - Wood,2\n   \n", {{{11, 2}}}, 0},
    };
    for (const ImportCase& c : cases) {
        // A fresh capture for each case, opened before the parse, so the warnings counted below
        // belong to this text alone.
        engine::LogCapture log;
        EXPECT_EQ(Levels(c.text), c.levels) << c.name;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings) << c.name;
    }
}

TEST(BridgeImport, ParceCsvReplacesTheWholeTable) {
    BridgeUpgradeData table;
    // Five old rows make the replacement visible: appending the two imported rows would leave
    // seven, and overwriting in place would leave five.
    table.upgradeData.resize(5);
    table.ParceCSV("h\n1,1 - Wood,2\n2,1 - Wood,3", keys);
    // An assertion that ends the test, because the next line indexes row 1 and follows the pointer
    // that Find returns.
    ASSERT_EQ(table.upgradeData.size(), 2u);
    EXPECT_EQ(*table.upgradeData[1].resources.Find(11), 3);
    // Text without even a header line is accepted and leaves no levels, so importing it wipes the
    // two rows above.
    table.ParceCSV("", keys);
    EXPECT_TRUE(table.upgradeData.empty());
}

} // namespace
