// The perk choice report: the level-up it belongs to, the seconds since the last choice, the
// chosen key's name, and a full context that already names this perk; the counters it leaves.

#include "tests/support/game/AnalyticsTestWorld.h"

#include "game/progression/perks/ModifiersUpgradesData.h"

#include <gtest/gtest.h>

#include <string>

namespace game_tests {
namespace {

TEST(AnalyticsPerkChoice, EachChoiceReportsItsPerkAndStartsTheLevelUpClockAgain) {
    AnalyticsTestWorld w;
    w.world.Store().SetInt(AnalyticsController::LevelUpTimeKey, 41);
    w.world.Store().SetInt(AnalyticsController::LastSelectedModifierKey, 56);
    w.StartReporter(); // the level-up clock counts one at creation: 42
    struct Case {
        ModifierKey key;
        const char* name;
        int seconds;
    };
    for (const Case& c : {Case{ModifierKey::AttackDamageMelee, "AttackDamageMelee", 42},
                          Case{ModifierKey::Speed, "Speed", 0}}) {
        SCOPED_TRACE(c.name);
        AnalyticsTestWorld::ClearCalls();
        w.reporter->OnModifierSelected({c.key, 0.03f});
        const auto calls = AnalyticsTestWorld::Calls();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].operation, "trackTagEvent");
        const engine::Json& p = calls[0].parameters;
        ASSERT_EQ(p.size(), 7u) << p.dump();
        EXPECT_EQ(p[0], "player_level_up");
        EXPECT_EQ(p[1], "") << "no level-up reported its name in this run";
        EXPECT_EQ(p[2], 0);
        EXPECT_EQ(p[3], c.seconds);
        EXPECT_EQ(p[4], 0);
        EXPECT_EQ(p[5], c.name);
        const std::string context = p[6].get<std::string>();
        EXPECT_NE(context.find(std::string(R"("perk":")") + c.name + "\""), std::string::npos)
            << context;
        EXPECT_NE(context.find(AnalyticsTestWorld::HeroHoldsPairs), std::string::npos)
            << "the full context, with the hero's resources";
        EXPECT_EQ(w.StoredInt(AnalyticsController::LastSelectedModifierKey),
                  static_cast<int>(c.key));
        EXPECT_EQ(w.StoredInt(AnalyticsController::LevelUpTimeKey), 0);
    }
}

} // namespace
} // namespace game_tests
