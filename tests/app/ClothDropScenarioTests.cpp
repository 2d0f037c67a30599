// The shipped cloth-drop script on the bundled content, fresh data: the hero knifes the docks'
// cloth member, beats its drop open hit by hit (1, 2, 3 of 3), walks into the piece that flew
// out and wears it (the "Clothes_" report mirrored with its counter); the member comes back with
// its last piece, dies again and that piece too is beaten out and worn; back once more, stripped,
// it runs off along its escape path when the hero nears and is gone. The report's cloth shows the
// two worn pieces and the owned ones; the store holds the member's empty record and the worn
// cloth; a second run over the same data starts with both worn and the member removed at load.

#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace app_tests {
namespace {

using nlohmann::json;

constexpr const char* MemberKey = "slums_docks_cloth_member";

// The time of a log line: "[f N t T] ..." is not in the kept messages, so the lines are found by
// their order instead.
std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& text,
                    std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (lines[i].find(text) != std::string::npos) {
            return i;
        }
    }
    return lines.size();
}

class ClothDropScenario : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        temp = new TempFolder();
        run = new ScriptRun(temp->Path() / "data", "cloth-drop.json", 40.0);
        second = new ScriptRun(temp->Path() / "data", "", 3.0);
    }
    static void TearDownTestSuite() {
        delete second;
        delete run;
        delete temp;
    }

    static inline TempFolder* temp = nullptr;
    static inline ScriptRun* run = nullptr;
    static inline ScriptRun* second = nullptr;
};

TEST_F(ClothDropScenario, PlaysCleanly) {
    EXPECT_EQ(run->code, 0) << run->problems;
    EXPECT_EQ(run->summary.errors, 0u) << run->problems;
    EXPECT_EQ(run->summary.warnings, 0u) << run->problems;
    EXPECT_EQ(second->summary.errors, 0u) << second->problems;
    EXPECT_EQ(second->summary.warnings, 0u) << second->problems;
}

TEST_F(ClothDropScenario, EachDeathLeavesADropThatTheHerosHitsFillAndThePieceIsWorn) {
    const std::vector<std::string>& lines = run->lines;
    // Two lives dressed: each ends in a drop of one piece, beaten open in three hits, flown out,
    // collected with its report and worn.
    std::size_t at = 0;
    std::vector<std::string> slots;
    for (int life = 0; life < 2; ++life) {
        SCOPED_TRACE(life);
        at = IndexOf(lines, "character 'Cloth Member': died at", at);
        ASSERT_LT(at, lines.size());
        at = IndexOf(lines, "cloth drop 'Cloth Drop': armed with skin Biker slot ", at);
        ASSERT_LT(at, lines.size());
        slots.push_back(lines[at].substr(lines[at].find("slot ") + 5, 1));
        for (const char* hits : {"1 of 3 hits", "2 of 3 hits", "3 of 3 hits"}) {
            at = IndexOf(lines, std::string("cloth drop 'Cloth Drop': ") + hits, at);
            ASSERT_LT(at, lines.size()) << hits;
        }
        at = IndexOf(lines,
                     "cloth drop 'Cloth Drop': skin Biker slot " + slots.back() + " flies out", at);
        ASSERT_LT(at, lines.size());
        at = IndexOf(lines,
                     "cloth pickup 'Cloth Pickup': collected by 'Player' (skin Biker, slot " +
                         slots.back(),
                     at);
        ASSERT_LT(at, lines.size());
        // The mirrored report: "Clothes_Biker", the counter before this pickup (1, then 2), free.
        const std::size_t report = IndexOf(lines, "trackItem \t Clothes_Biker \t", at);
        ASSERT_LT(report, lines.size());
        EXPECT_NE(lines[report].find("Clothes_Biker \t " + std::to_string(life + 1) + " \t 1"),
                  std::string::npos)
            << lines[report];
        at = IndexOf(lines,
                     "cloth pickup 'Cloth Pickup': skin Biker slot " + slots.back() +
                         " worn by 'Player'",
                     at);
        ASSERT_LT(at, lines.size());
        if (life == 0) {
            // Back out of the hero's sight with the one piece left.
            at = IndexOf(lines, "character 'Cloth Member': respawned at", at);
            ASSERT_LT(at, lines.size());
        }
    }
    std::sort(slots.begin(), slots.end());
    EXPECT_EQ(slots, (std::vector<std::string>{"0", "1"})) << "the hat and the top, once each";
    EXPECT_EQ(run->Containing("cloth drop 'Cloth Drop': armed").size(), 2u);
    // Each pickup's show: it appears, is transferred and ends with the new-cloth sound.
    EXPECT_EQ(run->Containing("audio: play 'interactions_new_cloth'").size(), 2u);
    EXPECT_GE(run->Containing("audio: play 'interactions_item_appear'").size(), 2u);
    EXPECT_GE(run->Containing("audio: play 'interactions_item_transfer'").size(), 2u);
    EXPECT_EQ(run->Containing("trackItem \t Clothes_").size(), 2u);
}

TEST_F(ClothDropScenario, StrippedItRunsOffWhenTheHeroNearsAndIsGone) {
    const std::vector<std::string>& lines = run->lines;
    const std::size_t lastPiece =
        IndexOf(lines, "cloth character 'Cloth Member': lost skin Biker slot ");
    const std::size_t stripped = IndexOf(lines, "0 pieces left");
    ASSERT_LT(lastPiece, lines.size());
    ASSERT_LT(stripped, lines.size());
    const std::size_t back = IndexOf(lines, "character 'Cloth Member': respawned at", stripped);
    const std::size_t runs = IndexOf(lines, "cloth character 'Cloth Member': stripped, runs away");
    const std::size_t gone = IndexOf(lines, "reached the end of its escape path; gone");
    ASSERT_LT(back, lines.size());
    ASSERT_LT(runs, lines.size());
    ASSERT_LT(gone, lines.size());
    EXPECT_LT(back, runs);
    EXPECT_LT(runs, gone);
    EXPECT_EQ(run->Containing("character 'Cloth Member': died at").size(), 2u)
        << "the stripped member is not fought";
    const auto member =
        std::find_if(run->summary.components.begin(), run->summary.components.end(),
                     [](const auto& entry) { return entry.first == "AiCharacterClothController"; });
    ASSERT_NE(member, run->summary.components.end());
    EXPECT_EQ(member->second, 1u) << "it woke once in this run";
}

TEST_F(ClothDropScenario, TheReportAndTheStoreHoldTheWornPiecesAndTheEmptyMember) {
    ASSERT_TRUE(run->summary.cloth);
    const drifters::ClothReport& cloth = *run->summary.cloth;
    EXPECT_EQ(std::vector<int>(cloth.worn, cloth.worn + 4), (std::vector<int>{5, 5, 0, 0}));
    const auto biker = std::find_if(cloth.owned.begin(), cloth.owned.end(),
                                    [](const auto& row) { return row.first == 5; });
    ASSERT_NE(biker, cloth.owned.end());
    std::vector<int> slots = biker->second;
    std::sort(slots.begin(), slots.end());
    EXPECT_EQ(slots, (std::vector<int>{0, 1}));

    const std::optional<json> member = StoredRecord(temp->Path() / "data", MemberKey);
    ASSERT_TRUE(member);
    EXPECT_EQ(*member, json::parse(R"({"allDropCloth":[]})"));
    // The collected-cloth counter starts at 1 and counted both pickups.
    auto store = engine::PreferenceStore::Open(temp->Path() / "data");
    EXPECT_EQ(store->GetInt("Cloth collected save key", 0), 3);
}

TEST_F(ClothDropScenario, ASecondRunStartsWithBothWornAndTheStrippedMemberGone) {
    EXPECT_EQ(second
                  ->Containing("cloth character 'Cloth Member': stripped and gone in an "
                               "earlier run; removed")
                  .size(),
              1u);
    EXPECT_TRUE(second->Containing("character 'Cloth Member': died").empty());
    ASSERT_TRUE(second->summary.cloth);
    const drifters::ClothReport& cloth = *second->summary.cloth;
    EXPECT_EQ(std::vector<int>(cloth.worn, cloth.worn + 4), (std::vector<int>{5, 5, 0, 0}));
}

} // namespace
} // namespace app_tests
