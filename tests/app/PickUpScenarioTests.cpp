// The shipped pick-up script on the bundled content: the hero walks onto the scrap pick-up placed
// north of the spawn point, takes its resources (remembered as collected, so a second run finds
// it gone), and the water can beyond it draws the hero's water-collect state, which fishes it
// empty with the rod. The end-of-run report shows what the run reached and the world's state.

#include "tests/app/ScriptRun.h"

#include "game/foundation/sensing/StateData.h"
#include "game/player/hero/PlayerStateController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <typeinfo>

namespace app_tests {
namespace {

constexpr double RunSeconds = 12.0;

int Held(const drifters::RunSummary& summary, int type) {
    for (const auto& [held, count] : summary.inventory) {
        if (held == type) {
            return count;
        }
    }
    return 0;
}

std::size_t Created(const drifters::RunSummary& summary, const std::string& type) {
    for (const auto& [name, count] : summary.components) {
        if (name == type) {
            return count;
        }
    }
    return 0;
}

class PickUpScenario : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        temp = new TempFolder();
        states = new std::set<std::string>();
        run = new ScriptRun(temp->Path() / "data", "pick-up.json", RunSeconds, [] {
            if (const auto* hero = Singleton::TryGetSingleton<PlayerController>()) {
                if (const auto* chain = hero->Object().Find<PlayerStateController>()) {
                    if (const StateBase* running = chain->CurState()) {
                        states->insert(StateData::ClassName(typeid(*running)));
                    }
                }
            }
        });
        again = new ScriptRun(temp->Path() / "data", "pick-up.json", RunSeconds);
    }
    static void TearDownTestSuite() {
        delete again;
        delete run;
        delete states;
        delete temp;
    }

    static inline TempFolder* temp = nullptr;
    static inline std::set<std::string>* states = nullptr;
    static inline ScriptRun* run = nullptr;
    static inline ScriptRun* again = nullptr;
};

TEST_F(PickUpScenario, BothRunsEndCleanWithEveryStepPlayed) {
    for (const ScriptRun* played : {run, again}) {
        ASSERT_EQ(played->code, drifters::ExitOk) << played->problems;
        EXPECT_EQ(played->summary.warnings, 0u);
        EXPECT_EQ(played->summary.errors, 0u);
        EXPECT_EQ(played->Containing("input step").size(), 4u);
    }
}

TEST_F(PickUpScenario, ThePickUpGivesItsScrapOnceAndIsRememberedAcrossRuns) {
    const std::optional<nlohmann::json> record =
        StoredRecord(temp->Path() / "data", "slums_scrap_pickup");
    ASSERT_TRUE(record.has_value()) << "the pick-up saved itself under its id";
    EXPECT_TRUE(record->at("isCollected").get<bool>());
    const int afterFirst = Held(run->summary, 2);
    EXPECT_GE(afterFirst, 3) << "the pick-up's 3 of resource 2";
    const drifters::WorldObjectReport* second = WorldObject(again->summary, "Scrap Pick-Up");
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->active) << "collected in the first run: switched off when it starts";
}

TEST_F(PickUpScenario, TheWaterCanDrawsTheWaterCollectStateWithItsRod) {
    EXPECT_EQ(states->count("PlayerWaterItemsCollectState"), 1u)
        << "the water can in the item area chose the fishing state";
    EXPECT_GE(Created(run->summary, "WeaponModelBase"), 1u) << "the rod went into the hand";
    EXPECT_FALSE(run->Containing("trash can 'Water Can': hit by 'Player'").empty())
        << "the catch hits the water can";
    const drifters::WorldObjectReport* can = WorldObject(run->summary, "Water Can");
    ASSERT_NE(can, nullptr);
    EXPECT_EQ(can->type, "TrashCan");
}

TEST_F(PickUpScenario, TheReportShowsWhatTheRunReachedTheWorldAndTheHerosProgress) {
    const drifters::RunSummary& summary = run->summary;
    // The scrap pick-up, the item in the alley's chest and the yard's dungeon key.
    EXPECT_EQ(Created(summary, "DropPredefinedItemPrefab"), 3u);
    // The water can here and the fishing spot in the alley, which wakes with the scene (like the
    // chest's item) though its tile is closed.
    EXPECT_EQ(Created(summary, "WaterItemInteractableObjectMarker"), 2u);
    EXPECT_EQ(Created(summary, "PlayerLargeAttackMarker"), 1u);
    EXPECT_EQ(Created(summary, "LevelUpWorldText"), 0u) << "no level-up in this run";
    const drifters::WorldObjectReport* pile = WorldObject(summary, "Yard Pile");
    ASSERT_NE(pile, nullptr);
    EXPECT_EQ(pile->type, "EmptyBlocker");
    ASSERT_TRUE(pile->open.has_value());
    EXPECT_FALSE(*pile->open);
    ASSERT_EQ(pile->cost.size(), 1u);
    EXPECT_EQ(pile->cost[0], std::make_pair(1, 8));
    ASSERT_EQ(pile->paid.size(), 1u);
    EXPECT_EQ(pile->paid[0], std::make_pair(1, 0));
    EXPECT_EQ(WorldObject(summary, "Player"), nullptr) << "characters are not world objects";
    EXPECT_FALSE(summary.buttons.empty());
    ASSERT_TRUE(summary.hero.has_value());
    EXPECT_EQ(summary.hero->level, 1);
    EXPECT_EQ(summary.hero->xp, 0.0f);
    EXPECT_EQ(summary.hero->perks.size(), 14u) << "every perk value by its key";
}

} // namespace
} // namespace app_tests
