// The perks spot of tile 201 on the bundled content: perks-spot.json walks the hero into it. With
// 12 reward tickets stored before the run (as `drifters prefs set RewardTickets
// {"currentValue":12}` stores them) the perk re-choice window opens and its cancel button closes
// it without charging; on fresh data (no tickets) the spot opens nothing, and the tap on the
// window's hidden cancel button is the run's one warning. The spot's price and title labels are
// filled from the texts.

#include "tests/app/ScriptRun.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <string>

namespace app_tests {
namespace {

constexpr double RunSeconds = 8.0;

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
            store->Flush();
        }
        withTickets = new ScriptRun(temp->Path() / "tickets", "perks-spot.json", RunSeconds, [] {
            if (engine::Engine::Get().GetClock().Time() > RunSeconds - 0.02) {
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
};

TEST_F(PerksSpotScenario, WithTenTicketsOrMoreTheReChoiceWindowOpensAndCancelChargesNothing) {
    ASSERT_EQ(withTickets->code, drifters::ExitOk) << withTickets->problems;
    EXPECT_EQ(withTickets->summary.errors, 0u);
    EXPECT_EQ(withTickets->summary.warnings, 0u) << "the cancel button was live";
    EXPECT_EQ(withTickets
                  ->Containing("perk changer 'Perks Spot': the hero holds 12 reward tickets; the "
                               "re-choice window opens")
                  .size(),
              1u);
    EXPECT_EQ(withTickets->Containing("perk re-choice window: opens").size(), 1u);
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
