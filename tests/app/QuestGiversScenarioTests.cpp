// The kill giver on tile 204 and the shovel giver on tile 202 of the bundled content, two runs
// over one data folder. The first run (quest-kill.json) walks into the kill giver's area: it
// gives its quest and a second later hands the pipe; the hero downs the docks' gang, the giver's
// target among them, and walks back for the three reward types at once. The second run
// (quest-shovel.json) pays the yard's pile with the bottles the first left, crosses the opened
// yard to the shovel giver and pays its 6 scrap: the shovel flag is stored and the shovel handed.

#include "tests/app/ScriptRun.h"
#include "tests/support/TempFolder.h"

#include "game/characters/quests/GetShovelQuestCharacter.h"
#include "game/characters/quests/KillEnemyQuestCharacter.h"
#include "game/player/combat/CharactersWeaponController.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace app_tests {
namespace {

constexpr const char* KillLine = "kill giver 'Kill Quest Giver': ";
constexpr const char* ShovelLine = "shovel giver 'Shovel Quest Giver': ";

int Held(const drifters::RunSummary& summary, int type) {
    for (const auto& [t, count] : summary.inventory) {
        if (t == type) {
            return count;
        }
    }
    return 0;
}

// The index of the first info line holding the text, or -1.
int FirstIndex(const ScriptRun& run, const std::string& text) {
    for (std::size_t i = 0; i < run.lines.size(); ++i) {
        if (run.lines[i].find(text) != std::string::npos) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// What the kill run showed of its giver, frame by frame.
struct KillView {
    double givenAt = -1.0;    // the quest-added flag first seen
    double pipeAt = -1.0;     // the hero's melee weapon first the pipe, after the quest
    double rewardedAt = -1.0; // the rewarded flag first seen
    std::optional<std::string> meleeBefore;
};

// What the shovel run showed of its giver.
struct ShovelView {
    std::vector<std::string> spoken;
    bool rewardedWithFlagStored = false; // the rewarded flag first seen with the flag stored
    double rewardedAt = -1.0;
};

std::optional<std::string> HeroMelee() {
    auto* hero = Singleton::TryGetSingleton<PlayerController>();
    if (hero == nullptr) {
        return std::nullopt;
    }
    const CharactersWeaponController* weapons = hero->PlayerWeaponController();
    if (weapons == nullptr || weapons->CurMelleeWeapon() == nullptr) {
        return std::nullopt;
    }
    return weapons->CurMelleeWeapon()->WeaponUniqueIdentificator();
}

class QuestGiversScenario : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        temp = new TempFolder();
        data = temp->Path() / "data";
        kill = new ScriptRun(data, "quest-kill.json", 41.0, [] { LookAtKillGiver(); });
        killRecord = StoredRecord(data, "slums_quest_kill_thug");
        shovelFlagBefore = StoredRecord(data, "IsHasShovel");
        shovel = new ScriptRun(data, "quest-shovel.json", 20.0, [] { LookAtShovelGiver(); });
        shovelRecord = StoredRecord(data, "slums_quest_shovel");
        shovelProgress = StoredRecord(data, "yard_shovel");
        shovelFlag = StoredRecord(data, "IsHasShovel");
    }
    static void TearDownTestSuite() {
        delete shovel;
        delete kill;
        delete temp;
    }

    static void LookAtKillGiver() {
        const double now = engine::Engine::Get().GetClock().Time();
        auto* g = engine::FindFirstOfType<KillEnemyQuestCharacter>(true);
        if (g == nullptr) {
            return;
        }
        const std::optional<std::string> melee = HeroMelee();
        if (!g->IsQuestAdded()) {
            killView.meleeBefore = melee;
        }
        if (g->IsQuestAdded() && killView.givenAt < 0.0) {
            killView.givenAt = now;
        }
        if (killView.givenAt >= 0.0 && killView.pipeAt < 0.0 && melee == "pipe_2") {
            killView.pipeAt = now;
        }
        if (g->IsRewardCollected() && killView.rewardedAt < 0.0) {
            killView.rewardedAt = now;
        }
    }
    static void LookAtShovelGiver() {
        const double now = engine::Engine::Get().GetClock().Time();
        auto* g = engine::FindFirstOfType<GetShovelQuestCharacter>(true);
        if (g == nullptr) {
            return;
        }
        if (DialogBable* bubble = g->dialogBable.Get(); bubble && !bubble->DialogsList().empty()) {
            const std::string& line = bubble->DialogsList().front();
            if (shovelView.spoken.empty() || shovelView.spoken.back() != line) {
                shovelView.spoken.push_back(line);
            }
        }
        if (g->IsRewardCollected() && shovelView.rewardedAt < 0.0) {
            shovelView.rewardedAt = now;
            const auto flag = StoredRecord(data, "IsHasShovel");
            shovelView.rewardedWithFlagStored = flag && flag->value("currentValue", false);
        }
    }

    static inline TempFolder* temp = nullptr;
    static inline std::filesystem::path data;
    static inline ScriptRun* kill = nullptr;
    static inline ScriptRun* shovel = nullptr;
    static inline KillView killView;
    static inline ShovelView shovelView;
    static inline std::optional<nlohmann::json> killRecord;
    static inline std::optional<nlohmann::json> shovelFlagBefore;
    static inline std::optional<nlohmann::json> shovelRecord;
    static inline std::optional<nlohmann::json> shovelProgress;
    static inline std::optional<nlohmann::json> shovelFlag;
};

TEST_F(QuestGiversScenario, BothRunsPlayCleanly) {
    for (const ScriptRun* r : {kill, shovel}) {
        EXPECT_EQ(r->code, drifters::ExitOk) << r->problems;
        EXPECT_EQ(r->summary.warnings, 0u);
        EXPECT_EQ(r->summary.errors, 0u);
    }
}

TEST_F(QuestGiversScenario, TheKillGiverArmsTheHeroCountsItsTargetAndRewards) {
    const ScriptRun& r = *kill;
    EXPECT_EQ(r.Containing(KillLine + std::string("gives the quest 'docks_kill_thug'")).size(), 1u);
    ASSERT_GE(killView.givenAt, 0.0);
    EXPECT_NE(killView.meleeBefore, std::optional<std::string>("pipe_2"))
        << "the pipe comes from the giver";
    ASSERT_GE(killView.pipeAt, 0.0) << "the pipe reached the hero's hand";
    EXPECT_NEAR(killView.pipeAt - killView.givenAt, 1.0, 0.1) << "the weapon after 1 s";
    EXPECT_EQ(r.Containing(KillLine + std::string("hands the melee weapon 'pipe_2'")).size(), 1u);

    const int targetDead = FirstIndex(r, KillLine + std::string("its target is dead"));
    const int given = FirstIndex(r, KillLine + std::string("gives the quest"));
    ASSERT_GE(targetDead, 0) << "gang member 5's death counted";
    EXPECT_LT(given, targetDead);
    EXPECT_EQ(r.Containing(KillLine + std::string("its target is dead")).size(), 1u);

    struct Reward {
        int type;
        int amount;
    };
    for (const Reward& reward : {Reward{1, 5}, Reward{2, 3}, Reward{300, 2}}) {
        const std::string line = KillLine + std::string("the hero is rewarded ") +
                                 std::to_string(reward.amount) + " of resource " +
                                 std::to_string(reward.type);
        EXPECT_EQ(r.Containing(line).size(), 1u) << line;
        EXPECT_GT(FirstIndex(r, line), targetDead) << line;
    }
    EXPECT_GE(Held(r.summary, 300), 2) << "the reward's 2 of resource 300 held at the end";
    ASSERT_GE(killView.rewardedAt, 0.0);
    EXPECT_GT(killView.rewardedAt, 30.0) << "rewarded on the walk back, not at the fight";
    ASSERT_TRUE(r.summary.hero && r.summary.hero->weapons);
    EXPECT_EQ(r.summary.hero->weapons->melee, std::optional<std::string>("pipe_2"));
    EXPECT_TRUE(r.summary.quests.empty()) << "the rewarded quest is no longer held";
    ASSERT_TRUE(killRecord);
    EXPECT_EQ(*killRecord,
              nlohmann::json::parse(
                  R"({"isQuestAdd":true,"isQuestComplete":true,"isRewardCollect":true})"));
}

TEST_F(QuestGiversScenario, TheShovelGiverStoresTheFlagAndHandsItsShovel) {
    const ScriptRun& r = *shovel;
    EXPECT_FALSE(shovelFlagBefore && shovelFlagBefore->value("currentValue", false))
        << "no shovel before the second run";
    EXPECT_EQ(r.Containing("tile 202: opened").size(), 1u) << "the pile opened the yard";
    EXPECT_EQ(r.Containing(ShovelLine + std::string("gives the quest 'yard_shovel'")).size(), 1u);
    ASSERT_FALSE(shovelView.spoken.empty());
    EXPECT_EQ(shovelView.spoken.front().find("{0}"), std::string::npos)
        << shovelView.spoken.front();
    EXPECT_EQ(shovelView.spoken.front().rfind("Six pieces of ", 0), 0u)
        << shovelView.spoken.front();

    int taken = 0;
    for (const std::string& line : r.Containing(ShovelLine + std::string("takes "))) {
        const auto at = line.find("takes ") + 6;
        taken += std::stoi(line.substr(at));
    }
    EXPECT_EQ(taken, 6);
    EXPECT_EQ(Held(r.summary, 2), Held(kill->summary, 2) - 6) << "the 6 scrap left the hero";
    EXPECT_EQ(
        r.Containing(ShovelLine + std::string("the quest is complete, the hero owns a shovel"))
            .size(),
        1u);
    const int owns =
        FirstIndex(r, ShovelLine + std::string("the quest is complete, the hero owns a shovel"));
    const int handed = FirstIndex(r, ShovelLine + std::string("hands its shovel over"));
    ASSERT_GE(handed, 0);
    EXPECT_LT(owns, handed) << "the flag comes before the show";

    ASSERT_GE(shovelView.rewardedAt, 0.0);
    EXPECT_TRUE(shovelView.rewardedWithFlagStored)
        << "the flag is in the store by the frame the reward is seen";
    ASSERT_TRUE(shovelFlag);
    EXPECT_EQ(shovelFlag->value("currentValue", false), true);
    ASSERT_TRUE(shovelRecord);
    EXPECT_EQ(*shovelRecord,
              nlohmann::json::parse(
                  R"({"isQuestAdd":true,"isQuestComplete":true,"isRewardCollect":true})"));
    ASSERT_TRUE(shovelProgress);
    EXPECT_EQ(shovelProgress->dump(),
              R"({"addedResources":{"savedData":[{"resourceCount":6,"resourceType":2}]}})");
    EXPECT_TRUE(r.summary.quests.empty());
}

} // namespace
} // namespace app_tests
