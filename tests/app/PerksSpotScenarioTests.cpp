// The perks spot of tile 201 on the bundled content: perks-spot.json walks the hero into it. With
// 12 reward tickets and 30 XP stored before the run (as `drifters prefs set RewardTickets
// {"currentValue":12}` and `set PlayerXP {"playerXP":30}` store them: a hero of the third rank)
// the perk re-choice window opens with one row of two perks to pick again (one row fewer than the
// level index) and its cancel button closes it without charging; on fresh data (no tickets) the
// spot opens nothing, and the tap on the window's hidden cancel button is the run's one warning.
// The spot's price and title labels are filled from the texts.

#include "tests/app/ScriptRun.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/TextLabel.h"
#include "game/progression/perks/ModifiersVerticalUI.h"

#include <gtest/gtest.h>

#include <string>

namespace app_tests {
namespace {

constexpr double RunSeconds = 8.0;
constexpr double WindowOpen = 4.5; // between the spot's opening (about 2.9 s) and the cancel (6 s)

std::string LabelNamed(const std::string& name) {
    for (engine::TextLabel* label : engine::FindAllOfType<engine::TextLabel>(true)) {
        const engine::Transform* up = label->GetTransform().Parent();
        if (label->Object().Name() == name && up != nullptr &&
            up->Object().Name() == "Perks Spot") {
            return label->Text();
        }
    }
    return "(none)";
}

class PerksSpotScenario : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        temp = new TempFolder();
        {
            auto store = engine::PreferenceStore::Open(temp->Path() / "tickets");
            store->SetString("RewardTickets", R"({"currentValue":12})");
            store->SetString("PlayerXP", R"({"playerXP":30})");
            store->Flush();
        }
        withTickets = new ScriptRun(temp->Path() / "tickets", "perks-spot.json", RunSeconds, [] {
            const double now = engine::Engine::Get().GetClock().Time();
            if (rowsWhileOpen < 0 && now >= WindowOpen) {
                rowsWhileOpen = 0;
                for (ModifiersVerticalSelector* row :
                     engine::FindAllOfType<ModifiersVerticalSelector>(false)) {
                    rowsWhileOpen += 1;
                    rowTexts = row->leftText.Get() != nullptr && row->rightText.Get() != nullptr &&
                               !row->leftText->Text().empty() && !row->rightText->Text().empty();
                }
            }
            if (now > RunSeconds - 0.02) {
                price = LabelNamed("Price");
                title = LabelNamed("Title");
            }
        });
        tickets = StoredRecord(temp->Path() / "tickets", "RewardTickets");
        without = new ScriptRun(temp->Path() / "fresh", "perks-spot.json", RunSeconds);
    }
    static void TearDownTestSuite() {
        delete without;
        delete withTickets;
        delete temp;
    }

    static inline TempFolder* temp = nullptr;
    static inline ScriptRun* withTickets = nullptr;
    static inline ScriptRun* without = nullptr;
    static inline std::optional<nlohmann::json> tickets;
    static inline std::string price;
    static inline std::string title;
    static inline int rowsWhileOpen = -1;
    static inline bool rowTexts = false;
};

TEST_F(PerksSpotScenario,
       WithTenTicketsOrMoreTheReChoiceWindowOpensWithItsRowAndCancelChargesNothing) {
    ASSERT_EQ(withTickets->code, drifters::ExitOk) << withTickets->problems;
    EXPECT_EQ(withTickets->summary.errors, 0u);
    EXPECT_EQ(withTickets->summary.warnings, 0u) << "the cancel button was live";
    EXPECT_EQ(withTickets
                  ->Containing("perk changer 'Perks Spot': the hero holds 12 reward tickets; the "
                               "re-choice window opens")
                  .size(),
              1u);
    EXPECT_EQ(withTickets->Containing("perk re-choice window: opens with 1 rows to pick").size(),
              1u)
        << "a third-rank hero picks one row again";
    EXPECT_EQ(rowsWhileOpen, 1) << "the row is made from the window's template while it is open";
    EXPECT_TRUE(rowTexts) << "both perks of the row are named";
    ASSERT_TRUE(tickets);
    EXPECT_EQ(tickets->at("currentValue"), 12);
    EXPECT_EQ(price, "X10\n<size=-20>Reward tickets</size>");
    EXPECT_EQ(title, "Perks choose again ");
}

TEST_F(PerksSpotScenario, WithoutTicketsTheSpotOpensNothing) {
    ASSERT_EQ(without->code, drifters::ExitOk) << without->problems;
    EXPECT_EQ(without->summary.errors, 0u);
    EXPECT_EQ(without
                  ->Containing("perk changer 'Perks Spot': the hero holds 0 of 10 reward "
                               "tickets; nothing opens")
                  .size(),
              1u);
    EXPECT_TRUE(without->Containing("perk re-choice window: opens").empty());
    const std::vector<std::string> warnings = without->log.Messages(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Tap on 'Perk Cancel': the button is not interactable now"),
              std::string::npos)
        << warnings[0];
}

} // namespace
} // namespace app_tests
