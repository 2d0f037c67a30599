// The shovel giver: the quest given with a line whose "{0}" names the resource, the payment over
// visits, the shovel flag stored within the step that covers the last unit (so it outlives a run
// that ends before the hand-over), the hand-over and the giver leaving, default texts for codes
// without a text, and a partly paid restart. Records through the real store.

#include "tests/game/characters/quests/QuestWorld.h"

#include "game/characters/quests/givers/GetShovelQuestCharacter.h"
#include "game/characters/quests/assets/GetShovelQuestData.h"
#include "game/foundation/save/GlobalSaveData.h"
#include "game/foundation/save/SaveLoadSystem.h"

#include <gtest/gtest.h>

namespace quest_tests {
namespace {

// Two separate keys: the giver's three flags are stored under this id, while the quest is held in
// the registry under the one below.
constexpr const char* GiverId = "shovel_giver";
constexpr const char* QuestId = "yard_shovel";

std::shared_ptr<GetShovelQuestData> ShovelQuest() {
    auto quest = std::make_shared<GetShovelQuestData>();
    quest->questIdentificator = QuestId;
    // The quest needs 6 of type 2; the amounts in the tests below are chosen around that number.
    quest->targetResources.AddResource(2, 6);
    return quest;
}

class ShovelGiver : public ::testing::Test {
protected:
    // Relies on `quest` being declared before q, so that it is built when q takes it.
    ShovelGiver() : q({quest}) {}

    // Fills the giver and then activates it, with two steps for its start, so flags and copies
    // must be in the store or registry beforehand. The giver gets the same quest object the
    // registry was built with.
    GetShovelQuestCharacter& Make() {
        QuestWorld::GiverRig rig = QuestWorld::MakeGiverRig("Shovel Giver");
        engine::SceneObject& root = rig.root;
        engine::SceneObject& shovel = engine::SceneObject::Create("Shovel", &root.GetTransform());
        auto& g = root.Add<GetShovelQuestCharacter>();
        g.uniqueIdentificator = GiverId;
        g.addToPlayerQuest = quest;
        g.closeInteractableArea = engine::Ref<InteractableAreaHelper>(&rig.area);
        g.blockerInfoUI = engine::Ref<BlockerInfoUI>(&rig.needs);
        g.dialogBable = engine::Ref<DialogBable>(&rig.bubble);
        g.newQuestSign = engine::Ref<engine::Transform>(&rig.sign);
        g.shovelModel = engine::Ref<engine::Transform>(&shovel.GetTransform());
        g.addQuestDialog_resource = "scrap";
        g.onAddQuestDialog = {"quest_add", "shovel_add"};
        // Defaults pair with codes by position. "quest_add" has a text of its own, so the first
        // default goes unused; "shovel_add" has none, so the second is taken and both its "{0}"
        // become "scrap".
        g.onAddQuestDialog_default = {"unused", "Bring me {0}, {0}!"};
        g.onGiveRewardDialog = {"shovel_thanks"};
        g.onGiveRewardDialog_default = {"Take it, {0}"};
        root.SetActive(true);
        q.Step(2);
        giver = &g;
        return g;
    }
    // Needs a giver from Make and leaves `giver` pointing at a destroyed object, so call Make
    // again before using it. The contents of the store are kept.
    void Restart() {
        engine::Destroy(giver->Object());
        engine::Destroy(q.registry->Object());
        q.Step(1);
        q.w.world.ReopenStore();
        q.StartRegistry();
        q.Step(1);
    }
    void Enter() { QuestWorld::EnterArea(*giver->closeInteractableArea.Get(), *q.w.rig->marker); }
    void Leave() { QuestWorld::LeaveArea(*giver->closeInteractableArea.Get(), *q.w.rig->marker); }
    // Compares the whole stored text, so a flag that was not stored at all counts as false too.
    bool StoredShovel() { return q.Stored("IsHasShovel") == R"({"currentValue":true})"; }
    int Held(int type) { return q.Inventory().GetResource(type); }
    // Returns the amount needed and then the amount brought. A missing row gives {-1, -1}, which
    // no real row matches, so a comparison fails instead of reading through null.
    std::pair<int, int> Row(int type) {
        const BlockerInfoResourceNeedUIPart* row = giver->blockerInfoUI->Row(type);
        return row != nullptr ? std::pair{row->MaxCount(), row->CurCount()} : std::pair{-1, -1};
    }

    std::shared_ptr<GetShovelQuestData> quest = ShovelQuest();
    QuestWorld q;
    GetShovelQuestCharacter* giver = nullptr;
    engine::LogCapture log;
};

TEST_F(ShovelGiver, TextsFallBackToTheirDefaultsAndOnlyAddLinesNameTheResource) {
    Make();
    EXPECT_EQ(giver->OnAddQuestDialogLocalized(),
              (std::vector<std::string>{"Bring me fourteen bottles", "Bring me scrap, scrap!"}))
        << "a text where the code has one, else the default at the same position";
    // The reward line keeps its "{0}" as it stands, because the resource name is put into the add
    // lines alone.
    EXPECT_EQ(giver->OnGiveRewardDialogLocalized(), std::vector<std::string>{"Take it, {0}"});
    EXPECT_TRUE(giver->newQuestSign->Object().IsActiveSelf()) << "not given: the new-quest sign";
}

TEST_F(ShovelGiver, TheFlagIsStoredInTheCoveringStepAndKeptWhenTheRunEndsBeforeTheHandOver) {
    Make();
    Enter();
    EXPECT_TRUE(giver->IsQuestAdded());
    EXPECT_FALSE(giver->newQuestSign->Object().IsActiveSelf());
    q.StepSeconds(2.2);
    Leave();
    q.Inventory().AddResource(2, 10);
    Enter();
    bool flagBeforeComplete = false;
    // Looks at the flag before every step while the quest is incomplete, so a flag stored even one
    // step early is caught. The clock limit ends the loop if the payment stalls.
    while (!giver->IsQuestCompleted()) {
        flagBeforeComplete = flagBeforeComplete || StoredShovel();
        q.Step(1);
        ASSERT_LT(q.w.Now(), 200.0);
    }
    EXPECT_FALSE(flagBeforeComplete) << "the flag waits for the last unit";
    EXPECT_TRUE(StoredShovel());
    // 10 were held and 6 were due, so 4 remain.
    EXPECT_EQ(Held(2), 4);
    EXPECT_EQ(q.Stored(GiverId),
              R"({"isQuestAdd":true,"isQuestComplete":true,"isRewardCollect":true})")
        << "completion and the rewarded flag in the same step";
    EXPECT_EQ(q.Stored("QuestController"), R"({"curQuestIdentifiicators":[]})");
    EXPECT_FALSE(q.w.Hero().IsPlayerControl()) << "the hand-over moment runs";

    Restart(); // the run ends before the hand-over is shown
    EXPECT_TRUE(StoredShovel());
    // Reads the flag through the live save data as well, since the stored text alone would not
    // show that a new run loads it.
    EXPECT_TRUE(Singleton::GetSingleton<GlobalSaveData>().data->isHasShovel.Value());
    Make();
    EXPECT_FALSE(giver->Object().IsActiveSelf()) << "gone in later runs";
    EXPECT_EQ(Held(2), 4) << "nothing more is taken";
}

TEST_F(ShovelGiver, TheHandOverShrinksItsShovelAndTheGiverLeavesOutOfView) {
    Make();
    Enter();
    q.StepSeconds(2.2);
    Leave();
    q.Inventory().AddResource(2, 6);
    Enter();
    ASSERT_TRUE(q.w.StepUntil([&] { return giver->IsQuestCompleted(); }, 6.0));
    EXPECT_EQ(giver->dialogBable->DialogsList().front(), "Take it, {0}");
    // The shovel model shrinks to nothing while the giver is still there; leaving is a later stage
    // with a wait of its own.
    q.StepSeconds(0.6);
    EXPECT_NEAR(giver->shovelModel->LocalScale().x, 0.0f, 1e-3f);
    ASSERT_TRUE(q.w.StepUntil([&] { return !giver->Object().IsActiveSelf(); }, 8.0))
        << "far from the camera, it leaves";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "leaves the story"));
}

TEST_F(ShovelGiver, APartlyPaidRestartShowsTheProgressAndNoSign) {
    Make();
    Enter();
    q.StepSeconds(2.2);
    Leave();
    q.Inventory().AddResource(2, 6);
    Enter();
    q.StepSeconds(0.4);
    Leave();
    // How much 0.4 seconds pays is not fixed, so it is worked out from what is left: with 4 still
    // held, 2 were paid. The two asserts make sure the payment really stopped part way.
    const int paid = 6 - Held(2);
    ASSERT_GT(paid, 0);
    ASSERT_LT(paid, 6);
    EXPECT_FALSE(StoredShovel());
    Restart();
    Make();
    ASSERT_NE(giver->Copy(), nullptr);
    EXPECT_EQ(giver->Copy()->Added(2), paid);
    EXPECT_EQ(Row(2), (std::pair{6, paid}));
    EXPECT_FALSE(giver->newQuestSign->Object().IsActiveSelf());
    EXPECT_GT(giver->blockerInfoUI->Content()->GetTransform().LocalScale().x, 0.5f);
    Enter();
    ASSERT_TRUE(q.w.StepUntil([&] { return giver->IsQuestCompleted(); }, 6.0));
    // The inventory kept the unpaid rest, so reaching exactly 0 shows that the earlier payment
    // counted: after 2 paid, 4 are held and 4 are due.
    EXPECT_EQ(Held(2), 0) << "only what was still due";
    EXPECT_TRUE(StoredShovel());
}

TEST_F(ShovelGiver, GivenFlagsWithoutACopyStartAsNotGiven) {
    // The record claims a quest was given, but the registry holds none. The giver must drop the
    // claim at its start, or it would wait for payment on a quest that has no copy to count it.
    q.w.world.Store().SetString(
        GiverId, R"({"isQuestAdd":true,"isQuestComplete":false,"isRewardCollect":false})");
    Make();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "holds no copy"));
    EXPECT_FALSE(giver->IsQuestAdded());
    EXPECT_TRUE(giver->newQuestSign->Object().IsActiveSelf());
    Enter();
    EXPECT_TRUE(giver->IsQuestAdded()) << "given anew";
    EXPECT_NE(q.registry->GetQuest(QuestId), nullptr);
}

} // namespace
} // namespace quest_tests
