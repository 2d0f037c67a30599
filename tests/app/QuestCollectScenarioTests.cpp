// The collect giver on tile 201 of the bundled content, three runs over one data folder. The
// first run (quest-collect.json) loots the can's 10 bottles and walks into the giver's area: it
// gives its quest (its line in the speech bubble, 2 s of scripted control), and the 10 bottles
// flow to it, its bubble counting up to 10 of 14. The second run (quest-collect-return.json)
// finds 10 of 14, loots the can again and pays the last 4: the thank-you line, the happy jump,
// 6 XP (below the first level's 10) and 6 scrap reach the hero, and the giver leaves the story
// once the follow camera no longer sees it. A third run finds it gone.

#include "tests/app/CrashHarness.h"

#include "engine/core/Engine.h"
#include "game/characters/quests/givers/CollectItemsQuestCharacter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace app_tests {
namespace {

constexpr const char* GiverKey = "slums_quest_collect_bottles";
constexpr const char* QuestKey = "slums_collect_bottles";
constexpr const char* Line = "quest giver 'Collect Quest Giver': ";

// What one run showed of the giver, frame by frame.
struct GiverView {
    bool everActive = false;
    std::vector<std::string> spoken;   // lines put in its speech bubble, in order
    std::optional<int> broughtAtStart; // its bubble's count once it had started
    int broughtAtEnd = -1;
    double controlTakenAt = -1.0;       // the hero's control first taken
    double controlBackAt = -1.0;        // and given back
    double rewardedAt = -1.0;           // the rewarded flag first seen
    double goneAt = -1.0;               // its object switched off
    bool seenWhenGone = true;           // the camera's view when it went
    bool seenAfterThreeSeconds = false; // still in view 3 s after the reward, before it went
};

struct QuestRun {
    QuestRun(const std::filesystem::path& data, const std::string& script, double seconds)
        : run(data, script, seconds, [this] { Look(); }) {}

    void Look() {
        const double now = engine::Engine::Get().GetClock().Time();
        if (!giver) {
            if (auto* found = engine::FindFirstOfType<CollectItemsQuestCharacter>(true)) {
                giver = engine::Ref<CollectItemsQuestCharacter>(found);
            }
        }
        CollectItemsQuestCharacter* g = giver.Get();
        if (g == nullptr) {
            return;
        }
        const bool active = g->Object().IsActiveInScene();
        view.everActive = view.everActive || active;
        if (DialogBable* bubble = g->dialogBable.Get(); bubble && !bubble->DialogsList().empty()) {
            const std::string& line = bubble->DialogsList().front();
            if (view.spoken.empty() || view.spoken.back() != line) {
                view.spoken.push_back(line);
            }
        }
        if (const BlockerInfoResourceNeedUIPart* row = g->blockerInfoUI->Row(1)) {
            if (!view.broughtAtStart && active) {
                view.broughtAtStart = row->CurCount();
            }
            view.broughtAtEnd = row->CurCount();
        }
        if (auto* hero = Singleton::TryGetSingleton<PlayerController>()) {
            if (g->IsQuestAdded() && !hero->IsPlayerControl() && view.controlTakenAt < 0.0) {
                view.controlTakenAt = now;
            }
            if (hero->IsPlayerControl() && view.controlTakenAt >= 0.0 && view.controlBackAt < 0.0) {
                view.controlBackAt = now;
            }
        }
        if (g->IsRewardCollected() && view.rewardedAt < 0.0) {
            view.rewardedAt = now;
        }
        if (view.rewardedAt >= 0.0 && active && now >= view.rewardedAt + 3.0 &&
            g->IsSeenByMainCamera()) {
            view.seenAfterThreeSeconds = true;
        }
        if (view.everActive && !active && view.goneAt < 0.0) {
            view.goneAt = now;
            view.seenWhenGone = g->IsSeenByMainCamera();
        }
    }
    // The report's quests member as a list of (id, brought of resource 1).
    std::vector<std::pair<std::string, int>> HeldQuests() const {
        std::vector<std::pair<std::string, int>> held;
        for (const drifters::QuestReport& quest : run.summary.quests) {
            int brought = 0;
            for (const auto& [type, amount] : quest.brought) {
                brought += type == 1 ? amount : 0;
            }
            held.emplace_back(quest.id, brought);
        }
        return held;
    }

    engine::Ref<CollectItemsQuestCharacter> giver;
    GiverView view;
    ScriptRun run;
};

class QuestCollectScenario : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        temp = new TempFolder();
        const auto data = temp->Path() / "data";
        first = new QuestRun(data, "quest-collect.json", 17.0);
        firstGiver = StoredRecord(data, GiverKey);
        firstProgress = StoredRecord(data, QuestKey);
        second = new QuestRun(data, "quest-collect-return.json", 19.0);
        secondGiver = StoredRecord(data, GiverKey);
        xp = StoredRecord(data, "PlayerXP");
        third = new QuestRun(data, "quest-collect-return.json", 19.0);
    }
    static void TearDownTestSuite() {
        delete third;
        delete second;
        delete first;
        delete temp;
    }

    static inline TempFolder* temp = nullptr;
    static inline QuestRun* first = nullptr;
    static inline QuestRun* second = nullptr;
    static inline QuestRun* third = nullptr;
    static inline std::optional<nlohmann::json> firstGiver;
    static inline std::optional<nlohmann::json> firstProgress;
    static inline std::optional<nlohmann::json> secondGiver;
    static inline std::optional<nlohmann::json> xp;
};

TEST_F(QuestCollectScenario, EveryRunPlaysCleanly) {
    for (const QuestRun* r : {first, second, third}) {
        EXPECT_EQ(r->run.code, drifters::ExitOk) << r->run.problems;
        EXPECT_EQ(r->run.summary.warnings, 0u);
        EXPECT_EQ(r->run.summary.errors, 0u);
    }
}

TEST_F(QuestCollectScenario, TheFirstRunTakesTheQuestAndPaysTheCansTen) {
    const GiverView& v = first->view;
    EXPECT_EQ(
        first->run.Containing(Line + std::string("gives the quest 'slums_collect_bottles'")).size(),
        1u);
    EXPECT_EQ(v.spoken, std::vector<std::string>{"Bring me fourteen bottles, friend."});
    ASSERT_GE(v.controlTakenAt, 0.0);
    EXPECT_NEAR(v.controlBackAt - v.controlTakenAt, 2.0, 0.1) << "2 s of scripted control";
    EXPECT_EQ(v.broughtAtStart, 0) << "the bubble at 0 of 14";
    EXPECT_EQ(v.broughtAtEnd, 10);
    EXPECT_EQ(first->HeldQuests(), (std::vector<std::pair<std::string, int>>{{QuestKey, 10}}));
    EXPECT_EQ(ReportedHeld(first->run, 1), 0);
    ASSERT_TRUE(firstGiver);
    EXPECT_EQ(*firstGiver,
              nlohmann::json::parse(
                  R"({"isQuestAdd":true,"isQuestComplete":false,"isRewardCollect":false})"));
    ASSERT_TRUE(firstProgress);
    EXPECT_EQ(firstProgress->dump(),
              R"({"addedResources":{"savedData":[{"resourceCount":10,"resourceType":1}]}})");
}

TEST_F(QuestCollectScenario, TheSecondRunCompletesTheQuestAndTheGiverLeavesUnseen) {
    const GiverView& v = second->view;
    EXPECT_EQ(v.broughtAtStart, 10) << "the bubble shows the stored progress";
    EXPECT_EQ(second->run.Containing("Add quest slums_collect_bottles").size(), 1u)
        << "re-created from the store";
    EXPECT_EQ(second->run.Containing(Line + std::string("takes ")).size(), 4u)
        << "the last 4, one per step";
    EXPECT_EQ(
        second->run.Containing(Line + std::string("the quest 'slums_collect_bottles' is complete"))
            .size(),
        1u);
    EXPECT_EQ(v.spoken, std::vector<std::string>{"Thank you! Here, take this."});
    EXPECT_EQ(second->run.Containing("hero gains 6 XP (now 6)").size(), 1u);
    ASSERT_TRUE(xp);
    EXPECT_EQ(xp->value("playerXP", -1.0f), 6.0f);
    EXPECT_EQ(ReportedHeld(second->run, 2), 6) << "the reward's scrap";
    EXPECT_EQ(ReportedHeld(second->run, 1), 6) << "10 looted, 4 paid";
    EXPECT_TRUE(second->HeldQuests().empty());
    ASSERT_TRUE(secondGiver);
    EXPECT_EQ(*secondGiver,
              nlohmann::json::parse(
                  R"({"isQuestAdd":true,"isQuestComplete":true,"isRewardCollect":true})"));
    ASSERT_GE(v.rewardedAt, 0.0);
    ASSERT_GE(v.goneAt, 0.0) << "the giver left";
    EXPECT_GE(v.goneAt - v.rewardedAt, 3.0);
    EXPECT_FALSE(v.seenWhenGone);
    EXPECT_TRUE(v.seenAfterThreeSeconds) << "it waited until the camera had turned away";
    EXPECT_EQ(second->run.Containing(Line + std::string("leaves the story")).size(), 1u);
}

TEST_F(QuestCollectScenario, TheThirdRunFindsTheGiverGone) {
    EXPECT_FALSE(third->view.everActive);
    EXPECT_TRUE(third->run.Containing(Line).empty());
    EXPECT_EQ(ReportedHeld(third->run, 1), 16) << "the can's 10 kept";
    EXPECT_TRUE(third->HeldQuests().empty());
}

} // namespace
} // namespace app_tests
