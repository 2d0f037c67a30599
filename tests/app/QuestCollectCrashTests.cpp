// The collect quest with the game killed at any moment. The two shipped quest scripts run over
// one data folder while the crash harness reads the store after every flush: what the hero holds
// and what the giver was brought add up to what the can gave (a paid step is never in both, nor in
// neither), the giver's complete flag is on disk exactly when the 14 are, and its rewarded flag
// exactly with the reward (the XP and the scrap) and the registry's list without the quest. Then
// the disk as a kill just before the reward's flush leaves it starts the return script again: the
// reward moment replays and the reward is granted once.

#include "tests/app/CrashHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app_tests {
namespace {

constexpr int Bottles = 1;
constexpr int Scrap = 2;
constexpr const char* GiverKey = "slums_quest_collect_bottles";
constexpr const char* QuestKey = "slums_collect_bottles";
constexpr const char* RegistryKey = "QuestController_5c2d81";

struct Quest {
    int held = 0;
    int brought = 0;
    int scrap = 0;
    float xp = 0.0f;
    bool added = false;
    bool complete = false;
    bool rewarded = false;
    bool listed = false; // the registry's record lists the quest

    explicit Quest(const DiskState& state)
        : held(state.Held(Bottles)), scrap(state.Held(Scrap)),
          added(state.Flag(GiverKey, "isQuestAdd")),
          complete(state.Flag(GiverKey, "isQuestComplete")),
          rewarded(state.Flag(GiverKey, "isRewardCollect")) {
        if (const auto progress = state.Record(QuestKey)) {
            for (const auto& row : progress->at("addedResources").at("savedData")) {
                brought +=
                    row.at("resourceType") == Bottles ? row.at("resourceCount").get<int>() : 0;
            }
        }
        if (const auto level = state.Record("PlayerXP")) {
            xp = level->value("playerXP", 0.0f);
        }
        if (const auto registry = state.Record(RegistryKey)) {
            for (const auto& entry : registry->at("curQuestIdentifiicators")) {
                listed = listed || entry.at("questID") == QuestKey;
            }
        }
    }
    std::string Text() const {
        return "hero " + std::to_string(held) + ", brought " + std::to_string(brought) +
               (added ? " given" : "") + (complete ? " complete" : "") +
               (rewarded ? " rewarded" : "") + (listed ? " listed" : "") + ", xp " +
               std::to_string(static_cast<int>(xp)) + ", scrap " + std::to_string(scrap);
    }
};

// The states of a run that break the invariant; `before` is what the giver held at its start and
// `looted` what the can gives in a run.
std::vector<std::string> Broken(const std::vector<DiskState>& states, int before) {
    std::vector<std::string> broken;
    for (const DiskState& state : states) {
        const Quest q(state);
        const bool paymentWhole = q.brought == before || q.held + q.brought == before + 10;
        const bool completeWhole = q.complete == (q.brought >= 14);
        const bool rewardWhole = q.rewarded == (q.scrap == 6) && q.rewarded == (q.xp == 6.0f) &&
                                 q.rewarded == (q.added && !q.listed);
        if (!paymentWhole || !completeWhole || !rewardWhole) {
            broken.push_back(state.Where() + ": " + q.Text());
        }
    }
    return broken;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += "\n  " + line;
    }
    return text;
}

TEST(QuestCollectOnDisk, EveryFlushHoldsEachStepWholeAndAKillBeforeTheRewardReplaysIt) {
    TempFolder temp;
    const std::filesystem::path data = temp.Path() / "data";
    std::vector<DiskState> firstRun;
    std::vector<DiskState> secondRun;
    {
        DiskWatch watch(data);
        ScriptRun run(data, "quest-collect.json", 17.0);
        ASSERT_EQ(run.code, drifters::ExitOk) << run.problems;
        firstRun = watch.States();
    }
    {
        DiskWatch watch(data);
        ScriptRun run(data, "quest-collect-return.json", 19.0);
        ASSERT_EQ(run.code, drifters::ExitOk) << run.problems;
        secondRun = watch.States();
    }
    ASSERT_FALSE(firstRun.empty());
    ASSERT_FALSE(secondRun.empty());
    for (const auto& [states, before] : {std::pair{&firstRun, 0}, std::pair{&secondRun, 10}}) {
        const std::vector<std::string> broken = Broken(*states, before);
        EXPECT_TRUE(broken.empty()) << broken.size() << " of " << states->size()
                                    << " states on disk are not whole:" << Lines(broken);
    }
    EXPECT_EQ(Quest(firstRun.back()).Text(), "hero 0, brought 10 given listed, xp 0, scrap 0");
    EXPECT_EQ(Quest(secondRun.back()).Text(),
              "hero 6, brought 14 given complete rewarded, xp 6, scrap 6");

    const DiskState* beforeReward = nullptr;
    for (const DiskState& state : secondRun) {
        const Quest q(state);
        if (q.complete && !q.rewarded) {
            beforeReward = &state;
        }
    }
    ASSERT_NE(beforeReward, nullptr) << "the watch saw the quest complete, not yet rewarded";
    SCOPED_TRACE("killed after " + beforeReward->Where() + " (" + Quest(*beforeReward).Text() +
                 ")");
    const std::filesystem::path again = temp.Path() / "again";
    WriteState(*beforeReward, again);
    DiskWatch next(again);
    ScriptRun run(again, "quest-collect-return.json", 19.0);
    ASSERT_EQ(run.code, drifters::ExitOk) << run.problems;
    ASSERT_FALSE(next.States().empty());
    EXPECT_EQ(Quest(next.Last()).Text(),
              "hero 16, brought 14 given complete rewarded, xp 6, scrap 6")
        << "the reward once, the can's 10 kept";
    EXPECT_EQ(run.Containing("quest giver 'Collect Quest Giver': hands the reward").size(), 1u);
}

} // namespace
} // namespace app_tests
