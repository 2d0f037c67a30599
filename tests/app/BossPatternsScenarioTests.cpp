// The bosses' patterns and presentation on the bundled content, four shipped scripts over one data
// folder. region-loop.json kills the yard's three bosses: once one is left, a line on the ground
// leads to it (the east boss), cleared when the hero comes within 5 m. boss-patterns.json then
// takes the ring to the beach, where the boss trophies cage the yard's killed bosses that the
// generator lists as location 2's attack templates (the north and the east one; the west one has
// no template and is skipped), immune and in the defenders' band, walks
// up to the charger (its first meeting plays: control off, the camera on its bubble with the
// default line, LevelUp, control back), which charges and strikes until the knife kills it, then
// to the shooter, which comes close and fires volleys of two bullets until it dies. After
// beach-return.json, boss-patterns-again.json goes back to the beach: the meeting was saved, so the
// charger comes at once.

#include "tests/app/ScriptRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app_tests {
namespace {

class BossPatternsScenario : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        temp = new TempFolder();
        const std::filesystem::path data = temp->Path() / "data";
        loop = new ScriptRun(data, "region-loop.json", 63.0, {}, "region-loop.sdk.json");
        first = new ScriptRun(data, "boss-patterns.json", 36.0, {}, "travel-ring.sdk.json");
        meeting = StoredRecord(data, "beach_charger_first_meeting");
        back = new ScriptRun(data, "beach-return.json", 12.0);
        again = new ScriptRun(data, "boss-patterns-again.json", 24.0, {}, "travel-ring.sdk.json");
    }
    static void TearDownTestSuite() {
        delete again;
        delete back;
        delete first;
        delete loop;
        delete temp;
    }

    static const drifters::BossReport* Boss(const ScriptRun& run, const std::string& name) {
        for (const drifters::BossReport& boss : run.summary.bosses) {
            if (boss.name == name) {
                return &boss;
            }
        }
        return nullptr;
    }

    static inline TempFolder* temp = nullptr;
    static inline ScriptRun* loop = nullptr;
    static inline ScriptRun* first = nullptr;
    static inline std::optional<nlohmann::json> meeting;
    static inline ScriptRun* back = nullptr;
    static inline ScriptRun* again = nullptr;
};

TEST_F(BossPatternsScenario, EveryRunEndsCleanWithEveryStepPlayed) {
    for (const ScriptRun* run : {loop, first, back, again}) {
        ASSERT_EQ(run->code, drifters::ExitOk) << run->problems;
        EXPECT_EQ(run->summary.errors, 0u);
        EXPECT_EQ(run->summary.warnings, 0u);
    }
    EXPECT_EQ(first->Containing("input step").size(), 8u);
    EXPECT_EQ(again->Containing("input step").size(), 5u);
}

TEST_F(BossPatternsScenario, TheLineLeadsToTheLastBossOnceOneIsLeft) {
    const std::vector<std::string> drawn = loop->Containing("last boss line: ");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NE(drawn[0].find("to 'Region Boss 2 Brute East'"), std::string::npos) << drawn[0];
    EXPECT_LT(FirstLine(*loop, "'Region Boss 3 Brute West': died"),
              FirstLine(*loop, "last boss line: "))
        << "two of the three dead first";
    EXPECT_LT(FirstLine(*loop, "last boss line: "),
              FirstLine(*loop, "last boss line to 'Region Boss 2 Brute East' cleared"));
    EXPECT_EQ(loop->Containing("cleared: the hero is within 5 m").size(), 1u);
}

TEST_F(BossPatternsScenario, TheYardsTwoBossesWithTemplatesStandCagedOnEachVisit) {
    struct Caged {
        const char* name;
        const char* pattern;
    };
    const std::vector<Caged> caged = {{"Region Boss 1 Brute North", "CircleRegionBossAttack"},
                                      {"Region Boss 2 Brute East", "CircleBulletRegionBossAttack"}};
    for (const ScriptRun* run : {first, again}) {
        // The record's keys in kill order, 1, 3, 2: the west boss (3) has no template.
        EXPECT_EQ(run->Containing("boss trophies: no boss template").size(), 1u);
        EXPECT_EQ(
            run->Containing("boss trophies: no boss template for location 2 and key 3").size(), 1u);
        EXPECT_EQ(run->Containing("trophy '").size(), caged.size());
        for (std::size_t i = 0; i < caged.size(); ++i) {
            SCOPED_TRACE(caged[i].name);
            EXPECT_EQ(run->Containing(std::string("trophy '") + caged[i].name + "' in cage " +
                                      std::to_string(i))
                          .size(),
                      1u);
            const drifters::BossReport* boss = Boss(*run, caged[i].name);
            ASSERT_NE(boss, nullptr);
            EXPECT_EQ(boss->pattern, caged[i].pattern);
            EXPECT_EQ(boss->band, 5) << "with the defenders";
            EXPECT_TRUE(boss->immune);
            EXPECT_FALSE(boss->dead);
            EXPECT_GT(boss->hitPoints, 0.0f);
        }
    }
}

TEST_F(BossPatternsScenario, TheFirstMeetingPlaysItsStepsInOrderAndIsSaved) {
    const std::vector<std::string> steps = {
        "first meeting with 'Beach Boss Charger': control off",
        "first meeting with 'Beach Boss Charger': camera RegionBossShow at the bubble, \"Nobody "
        "walks my beach!\"",
        "first meeting with 'Beach Boss Charger': LevelUp",
        "first meeting with 'Beach Boss Charger': control back, the meeting is saved",
        "first meeting with 'Beach Boss Charger': the boss moves",
        "region boss 'Beach Boss Charger': charges"};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i]);
        ASSERT_EQ(first->Containing(steps[i]).size(), i + 1 < steps.size() ? 1u : 2u)
            << "one scene; two charges before the knife kills the charger";
        if (i > 0) {
            EXPECT_LT(FirstLine(*first, steps[i - 1]), FirstLine(*first, steps[i]));
        }
    }
    EXPECT_TRUE(first->Containing("cut short").empty()) << "no safety call acted";
    ASSERT_TRUE(meeting);
    EXPECT_EQ(meeting->at("isShowedAnimation"), true);
}

TEST_F(BossPatternsScenario, TheChargerStrikesTheShooterFiresVolleysAndTheHeroKillsBoth) {
    EXPECT_GE(first->Containing("'Beach Boss Charger': the charge strikes 1").size(), 3u);
    EXPECT_EQ(first->Containing("'Beach Boss Shooter': fires volley 1 of 3").size(), 1u);
    EXPECT_EQ(first->Containing("'Beach Boss Shooter': fires volley 2 of 3").size(), 1u);
    EXPECT_FALSE(first->Containing("'Beach Boss Shooter': a bullet ends on 'Player'").empty());
    EXPECT_EQ(first->Containing("the name label of 'Beach Boss Charger' hides").size(), 1u)
        << "at the first hit";
    for (const char* name : {"Beach Boss Charger", "Beach Boss Shooter"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(first->Containing(std::string("region boss '") + name + "': died").size(), 1u);
        const drifters::BossReport* boss = Boss(*first, name);
        ASSERT_NE(boss, nullptr);
        EXPECT_TRUE(boss->dead);
        EXPECT_EQ(boss->hitPoints, 0.0f);
        EXPECT_EQ(boss->band, 2);
        EXPECT_FALSE(boss->immune);
    }
    EXPECT_EQ(Boss(*first, "Beach Boss Charger")->pattern, "LineRunRegionBossAttack");
    EXPECT_EQ(Boss(*first, "Beach Boss Shooter")->pattern, "ShootRegionBossAttack");
}

TEST_F(BossPatternsScenario, BackOnTheBeachNoSceneHoldsTheChargerBack) {
    EXPECT_TRUE(again->Containing("first meeting").empty());
    ASSERT_FALSE(again->Containing("'Beach Boss Charger': charges").empty());
    EXPECT_LT(FirstLine(*again, "travel ring: the hero arrives in location 3"),
              FirstLine(*again, "'Beach Boss Charger': charges"));
    EXPECT_EQ(again->Containing("region boss 'Beach Boss Charger': died").size(), 1u);
    const drifters::BossReport* shooter = Boss(*again, "Beach Boss Shooter");
    ASSERT_NE(shooter, nullptr);
    EXPECT_FALSE(shooter->dead) << "alive again with the beach's new load";
}

} // namespace
} // namespace app_tests
