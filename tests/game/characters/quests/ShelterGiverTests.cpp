// The shelter giver: which row it offers (list order, the furthest location reached, never the
// quest it gave last), one quest per run over restarts through the real store, the quest panel
// (needs, reward cells, the experience floored), the reward moment (OnQuestRewardAdded before
// OnQuestCompleteed, the reward once, replayed when a run ends inside it) and a quest given again
// starting from no progress, stored at once.

#include "tests/game/characters/quests/QuestWorld.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/characters/quests/givers/CollectQuestUI.h"
#include "game/characters/quests/givers/ShelterCollectItemQuestCharacter.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/tools/PrefabHolder.h"
#include "game/foundation/world/SceneController.h"
#include "game/screens/hud/OneResourceUIPrefab.h"

#include <gtest/gtest.h>

namespace quest_tests {
namespace {

// This id is both the giver's uniqueIdentificator and the store key of its record, so a test can
// write the record under it before Make and read back what the giver wrote there.
constexpr const char* ShelterId = "shelter_202";

// A quest panel as the scenes build one: content, two parents and two inactive templates.
CollectQuestUI& MakePanel(engine::Transform* parent) {
    engine::SceneObject& root = engine::SceneObject::Create("Quest Panel", parent);
    auto& panel = root.Add<CollectQuestUI>();
    auto& content =
        engine::SceneObject::Create("Content", &root.GetTransform()).Add<engine::CanvasGroup>();
    engine::Transform& needs =
        engine::SceneObject::Create("Needs", &content.GetTransform()).GetTransform();
    engine::Transform& rewards =
        engine::SceneObject::Create("Rewards", &content.GetTransform()).GetTransform();
    engine::SceneObject& row = engine::SceneObject::Create("Need", &content.GetTransform());
    row.SetActive(false);
    auto& need = row.Add<BlockerInfoResourceNeedUIPart>();
    need.curCountText =
        &engine::SceneObject::Create("Cur", &row.GetTransform()).Add<engine::TextLabel>();
    need.maxCountText =
        &engine::SceneObject::Create("Max", &row.GetTransform()).Add<engine::TextLabel>();
    engine::SceneObject& cellObject = engine::SceneObject::Create("Cell", &content.GetTransform());
    cellObject.SetActive(false);
    auto& cell = cellObject.Add<OneResourceUIPrefab>();
    cell.resourceImage =
        &engine::SceneObject::Create("Icon", &cellObject.GetTransform()).Add<engine::Image>();
    cell.countText =
        &engine::SceneObject::Create("Count", &cellObject.GetTransform()).Add<engine::TextLabel>();
    // The "{0}" takes the count, so a cell holding 12 reads "x12"; the panel test compares whole
    // label texts and relies on this prefix.
    cell.countTextFormat = "x{0}";
    panel.content = &content;
    panel.resourceNeedParrent = &needs;
    panel.resourceRewardParrent = &rewards;
    panel.resourceNeedPrefab = &need;
    panel.resourceRewardPrefab = &cell;
    return panel;
}

// Builds the giver's record as the exact text the store holds, so the key order and the absence of
// spaces matter: the tests compare strings, not parsed values. The same text serves as a seeded
// record and as an expected one. Record("shelter_a", true, false, false) is a quest given and not
// yet paid; three true flags are a quest whose reward was collected.
std::string Record(const std::string& last, bool added, bool complete, bool rewarded) {
    auto b = [](bool v) {
        return v ? "true" : "false";
    };
    return R"({"curAddedQuest":")" + last + R"(","isQuestAdded":)" + b(added) +
           R"(,"isQuestCompleted":)" + b(complete) + R"(,"isRewardCollected":)" + b(rewarded) + "}";
}

class ShelterGiver : public ::testing::Test {
protected:
    // The quests can be handed to q here because they are declared above it and members are
    // constructed in declaration order. Moving q above questA would pass it shared pointers that
    // do not exist yet.
    ShelterGiver() : q({questA, questB, questC}) {}

    // Both dialog lines carry the quest id, so the text in the bubble tells which row the giver is
    // speaking for.
    static RandomQuestPart Row(const std::shared_ptr<CollectQuestData>& quest, int minLocation) {
        RandomQuestPart row;
        row.collectQuestData = quest;
        row.minLocationToShow = minLocation;
        row.onAddQuestDialog = {"Bring me " + quest->questIdentificator};
        row.onGiveRewardDialog = {"Thanks for " + quest->questIdentificator};
        return row;
    }
    // Both rows ask for location 2, the furthest location Reload(true) puts back, so the choice
    // between them rests on list order and the last id given.
    std::vector<RandomQuestPart> AB() const { return {Row(questA, 2), Row(questB, 2)}; }

    // Builds a giver with its panel and starts it. The root is activated after the fields and rows
    // are set, and two steps run before the return, so callers see a giver that has already read
    // its record. A test wanting a certain start must therefore write the store first. Call Reload
    // or Restart before making the next one, since `shelter` tracks a single giver.
    ShelterCollectItemQuestCharacter& Make(std::vector<RandomQuestPart> rows) {
        QuestWorld::GiverRig rig = QuestWorld::MakeGiverRig("Shelter");
        CollectQuestUI& panel = MakePanel(&rig.root.GetTransform());
        auto& giver = rig.root.Add<ShelterCollectItemQuestCharacter>();
        giver.uniqueIdentificator = ShelterId;
        giver.closeInteractableArea = engine::Ref<InteractableAreaHelper>(&rig.area);
        giver.dialogBable = engine::Ref<DialogBable>(&rig.bubble);
        giver.newQuestSign = engine::Ref<engine::Transform>(&rig.sign);
        giver.questInfoUI = engine::Ref<CollectQuestUI>(&panel);
        giver.randomQuests = std::move(rows);
        rig.root.SetActive(true);
        q.Step(2);
        shelter = &giver;
        return giver;
    }
    // Valid from Make until the next Reload, which sets the pointer back to null.
    ShelterCollectItemQuestCharacter& S() { return *shelter; }

    // The run ends as a quit does (the store flushed) and the registry starts again; `wipe`
    // empties the store first (the furthest location stays 2).
    void Reload(bool wipe = false) {
        // A reload may come before the first Make, as in TheStartRows, so there may be no giver to
        // destroy.
        if (shelter != nullptr) {
            engine::Destroy(shelter->Object());
            shelter = nullptr;
        }
        engine::Destroy(q.registry->Object());
        q.Step(1);
        // DeleteAll also drops the furthest location, which lives in the same store, so it is
        // written again before the store is reopened. The wipe comes after the old giver and
        // registry were destroyed and a step has run, and before the new registry starts and
        // reads.
        if (wipe) {
            q.w.world.Store().DeleteAll();
            SetMaximumLocation(2);
        }
        q.w.world.ReopenStore();
        q.StartRegistry();
        q.Step(1);
    }
    void Restart() { Reload(false); }
    // Writes under SceneController's own key and type, so the giver's eligibility check sees the
    // value as if the hero had got that far.
    static void SetMaximumLocation(int location) {
        SaveLoadSystem::Save(SceneController::maxLocationDataKey,
                             SceneController::MaxEnteredLocationData{location});
    }
    // Enters for the quest and lets the 2 s moment end; the quest given, or "" when none was.
    std::string Give() {
        q.Enter(S());
        q.StepSeconds(2.2);
        q.Leave(S());
        // The flag decides, not the id: after a rewarded quest the record keeps the last id with
        // its flags cleared. With a single row shelter_a already rewarded, CurAddedQuest still
        // says "shelter_a", yet nothing was given and the result is "".
        return S().IsQuestAdded() ? S().CurAddedQuest() : std::string();
    }
    // Holds what the quest needs, enters and waits for the reward.
    bool PayAndCollect() {
        // Needs a quest already given, because the amounts come from the giver's copy. The full
        // target is added whatever was paid before, so any surplus stays in the inventory. The
        // hero is left inside the area, and false means no reward came within 8 seconds.
        for (const auto& [type, count] : S().Copy()->targetResources.GetAllResources()) {
            q.Inventory().AddResource(type, count);
        }
        q.Enter(S());
        return q.w.StepUntil([&] { return S().IsRewardCollected(); }, 8.0);
    }
    // The panel shows and hides by scaling its content, so visibility is read from the x scale:
    // near 1 is shown, near 0 is hidden.
    float PanelScale() { return S().questInfoUI->Content()->GetTransform().LocalScale().x; }
    int Held(int type) { return q.Inventory().GetResource(type); }

    // The first list holds the needs and the second the rewards, as pairs of resource type and
    // count, followed by the experience. shelter_a takes 4 of type 1 and gives 10 of type 0 plus
    // 2.9 experience. The fraction is there to show that the hero receives 2.9 although a panel
    // shows whole numbers.
    std::shared_ptr<CollectQuestData> questA = CollectQuest("shelter_a", {{1, 4}}, {{0, 10}}, 2.9f);
    std::shared_ptr<CollectQuestData> questB = CollectQuest("shelter_b", {{2, 3}}, {{0, 5}}, 1.0f);
    std::shared_ptr<CollectQuestData> questC = CollectQuest("shelter_c", {{1, 2}}, {{0, 1}}, 1.0f);
    QuestWorld q;
    ShelterCollectItemQuestCharacter* shelter = nullptr;
    // Lives as long as the fixture, so warnings logged while a giver starts are still there when a
    // test ends.
    engine::LogCapture log;
};

TEST_F(ShelterGiver, OffersTheFirstEligibleRowThatIsNotTheLastGiven) {
    struct Case {
        const char* name;
        std::vector<std::pair<char, int>> rows; // quest and minimum location, in list order
        int maximumLocation;
        const char* lastGiven;
        const char* offered; // "" for none
    };
    // Two filters apply in list order: the row's minimum must not exceed the furthest location,
    // and its id must differ from the last one given. For "a row above the maximum is skipped", c
    // needs 3 with a maximum of 2, so a is next and fits; with a maximum of 3 the same list yields
    // c.
    const std::vector<Case> cases = {
        {"list order", {{'a', 2}, {'b', 2}}, 2, "", "shelter_a"},
        {"the last given is skipped", {{'a', 2}, {'b', 2}}, 2, "shelter_a", "shelter_b"},
        {"back to the first", {{'a', 2}, {'b', 2}}, 2, "shelter_b", "shelter_a"},
        {"a single row is offered once", {{'a', 2}}, 2, "shelter_a", ""},
        {"a row above the maximum is skipped", {{'c', 3}, {'a', 2}}, 2, "", "shelter_a"},
        {"offered once the hero gets that far", {{'c', 3}, {'a', 2}}, 3, "", "shelter_c"},
        {"no eligible row", {{'c', 3}}, 2, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<RandomQuestPart> rows;
        for (const auto& [quest, minimum] : c.rows) {
            rows.push_back(Row(quest == 'a' ? questA : quest == 'b' ? questB : questC, minimum));
        }
        SetMaximumLocation(c.maximumLocation);
        // All three flags are set, as a finished run leaves them. The giver must clear them at its
        // start, or it would still count as having a quest and offer nothing.
        q.w.world.Store().SetString(ShelterId, Record(c.lastGiven, true, true, true));
        Make(rows);
        EXPECT_EQ(q.Stored(ShelterId), Record(c.lastGiven, false, false, false))
            << "a collected reward resets the flags, the last id kept";
        // Asks for the choice before the hero enters, then checks that entering gives that same
        // quest. A null row stands for no offer and is compared as "".
        const RandomQuestPart* offered = S().GetRandomQuest();
        EXPECT_EQ(offered != nullptr ? offered->QuestId() : std::string(), c.offered);
        EXPECT_EQ(Give(), c.offered);
        EXPECT_EQ(q.registry->HeldQuests().size(), std::string(c.offered).empty() ? 0u : 1u);
        // The wipe removes this case's record and the held quest, so the next case depends on its
        // own seeds alone.
        Reload(true);
    }
}

TEST_F(ShelterGiver, RowsAAndBOverThreeRunsOneQuestPerRun) {
    std::vector<std::string> given;
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1));
        Make(AB());
        EXPECT_TRUE(S().newQuestSign->Object().IsActiveSelf());
        // Read anew in each run, because the inventory keeps its contents over a restart and the
        // rewards add up.
        const int money = Held(0);
        given.push_back(Give());
        EXPECT_FALSE(S().newQuestSign->Object().IsActiveSelf());
        // The registry keeps its own list of held quests beside the giver's record. The id is in
        // it from the giving until the reward, and the list is empty again after that.
        EXPECT_EQ(q.Stored("QuestController"),
                  R"({"curQuestIdentifiicators":[{"questID":")" + given.back() + R"("}]})");
        EXPECT_EQ(q.Stored(ShelterId), Record(given.back(), true, false, false));
        ASSERT_TRUE(PayAndCollect());
        EXPECT_EQ(Held(0), money + (given.back() == "shelter_a" ? 10 : 5));
        EXPECT_EQ(q.Stored(ShelterId), Record(given.back(), true, true, true));
        EXPECT_EQ(q.Stored("QuestController"), R"({"curQuestIdentifiicators":[]})");
        q.StepSeconds(1.0);
        // shelter_b would be eligible after shelter_a, so a second entry in the same run shows
        // that it is the closed area, not a lack of rows, that holds back the next quest.
        q.Enter(S());
        q.Step(2);
        EXPECT_FALSE(S().closeInteractableArea->isWork) << "shut until the next start";
        EXPECT_TRUE(S().Object().IsActiveSelf()) << "the shelter stays";
        EXPECT_EQ(q.registry->HeldQuests().size(), 0u) << "nothing more given in the run";
        Restart();
    }
    // Run 1 has no last id and takes a; run 2 skips a and takes b; run 3 skips b, and a is the
    // first row again.
    EXPECT_EQ(given, (std::vector<std::string>{"shelter_a", "shelter_b", "shelter_a"}));
}

TEST_F(ShelterGiver, NoEligibleRowLeavesTheSignAndGivesNothing) {
    struct Case {
        const char* name;
        bool earlierRun; // the single row was given and rewarded in an earlier run
        int minimum;
    };
    for (const Case& c : {Case{"a single row after its run", true, 2},
                          Case{"only a row above the maximum", false, 3}}) {
        SCOPED_TRACE(c.name);
        SetMaximumLocation(2);
        // The earlier run is played in full rather than seeded, so the record that blocks the
        // single row is one the giver wrote itself.
        if (c.earlierRun) {
            Make({Row(questA, c.minimum)});
            ASSERT_EQ(Give(), "shelter_a");
            ASSERT_TRUE(PayAndCollect());
            Restart();
        }
        Make({Row(questA, c.minimum)});
        q.Enter(S());
        q.Step(2);
        EXPECT_FALSE(S().IsQuestAdded());
        EXPECT_TRUE(S().newQuestSign->Object().IsActiveSelf());
        // Control stays with the hero and the area stays open, which shows that no giving moment
        // began. After a reward the area is shut instead.
        EXPECT_TRUE(q.w.Hero().IsPlayerControl());
        EXPECT_TRUE(S().closeInteractableArea->isWork);
        EXPECT_TRUE(q.registry->HeldQuests().empty());
        Reload(true);
    }
}

TEST_F(ShelterGiver, TheRewardMomentRaisesRewardAddedBeforeCompleteAndRewardsOnce) {
    Make(AB());
    ASSERT_EQ(Give(), "shelter_a");
    q.StepSeconds(0.6);
    EXPECT_GT(PanelScale(), 0.9f) << "the panel is shown once control is back";
    // Both handlers write to one list, so its contents show the order in which the two events are
    // raised as well as how often.
    std::vector<std::string> events;
    S().OnQuestCompleteed.Subscribe([&] { events.push_back("complete"); });
    S().OnQuestRewardAdded.Subscribe([&] { events.push_back("reward"); });
    const float xp = q.Xp();
    const int money = Held(0);
    q.Inventory().AddResource(1, 6);
    q.Enter(S());
    // The wait ends at the step where the quest becomes complete, so the checks below see the
    // state at the start of the reward moment: payment taken and completion stored, but
    // experience, money and the rewarded flag still to come.
    ASSERT_TRUE(q.w.StepUntil([&] { return S().IsQuestCompleted(); }, 6.0));
    EXPECT_EQ(events, (std::vector<std::string>{"reward", "complete"}));
    EXPECT_EQ(Held(1), 2) << "only the 4 due were taken";
    EXPECT_EQ(S().questInfoUI->NeedRow(1)->CurCount(), 4);
    EXPECT_EQ(q.Stored(ShelterId), Record("shelter_a", true, true, false))
        << "complete; the rewarded flag waits for the reward itself";
    EXPECT_EQ(S().dialogBable->DialogsList().front(), "Thanks for shelter_a");
    EXPECT_EQ(q.Xp(), xp) << "nothing before the jump ends";
    q.StepSeconds(0.5 + 1.9 + 0.1);
    // The hero gets the full 2.9, not the floored number a panel shows. The tolerance covers float
    // rounding.
    EXPECT_NEAR(q.Xp(), xp + 2.9f, 1e-4);
    EXPECT_EQ(Held(0), money + 10);
    EXPECT_EQ(q.Stored(ShelterId), Record("shelter_a", true, true, true));
    EXPECT_LT(PanelScale(), 0.01f);
    EXPECT_EQ(events.size(), 2u) << "each raised once";
}

TEST_F(ShelterGiver, ARunEndingInTheRewardMomentReplaysItWithTheRewardOnce) {
    Make(AB());
    ASSERT_EQ(Give(), "shelter_a");
    q.Inventory().AddResource(1, 4);
    q.Enter(S());
    ASSERT_TRUE(q.w.StepUntil([&] { return S().IsQuestCompleted(); }, 6.0));
    // One second after completion is still inside the moment, since the test above waits 2.5
    // seconds for the reward. Experience and money are read here as the values before the reward.
    q.StepSeconds(1.0);
    const float xp = q.Xp();
    const int money = Held(0);
    Restart(); // inside the jump
    Make(AB());
    // Complete without rewarded is the state that makes a replay possible. Were the rewarded flag
    // stored together with completion, a run ending here would lose the reward.
    EXPECT_TRUE(S().IsQuestCompleted());
    EXPECT_FALSE(S().IsRewardCollected());
    EXPECT_NE(S().Copy(), nullptr);
    EXPECT_FALSE(S().newQuestSign->Object().IsActiveSelf());
    EXPECT_LT(PanelScale(), 0.01f) << "nothing shown";
    // No resources are added this time: the 4 were taken in the first run, and entering goes
    // straight to the reward moment.
    q.Enter(S());
    ASSERT_TRUE(q.w.StepUntil([&] { return S().IsRewardCollected(); }, 4.0));
    EXPECT_NEAR(q.Xp(), xp + 2.9f, 1e-4);
    EXPECT_EQ(Held(0), money + 10) << "granted once";
    Restart();
    Make(AB());
    EXPECT_EQ(Give(), "shelter_b") << "the next run offers the next quest";
}

TEST_F(ShelterGiver, TheStartRows) {
    struct Case {
        const char* name;
        const char* record;
        bool copyHeld; // the registry holds a copy of shelter_a with 1 brought
        bool sign, panel, copyTaken;
        const char* entry; // "given" (with the id given), "pays" or "rewards"
        const char* givenId = "";
    };
    // Partial records are deliberate: a missing flag counts as false. A row with an id but no
    // "isQuestAdded" starts as not given, while "isRewardCollected" alone is enough to mark
    // shelter_a as the last given, so shelter_b follows.
    const std::vector<Case> cases = {
        {"nothing stored", "", false, true, false, false, "given", "shelter_a"},
        {"rewarded", R"({"curAddedQuest":"shelter_a","isRewardCollected":true})", false, true,
         false, false, "given", "shelter_b"},
        {"no row has the id", R"({"curAddedQuest":"gone","isQuestAdded":true})", false, true, false,
         false, "given", "shelter_a"},
        {"row found, not given", R"({"curAddedQuest":"shelter_b"})", false, true, false, false,
         "given", "shelter_a"},
        {"given", R"({"curAddedQuest":"shelter_a","isQuestAdded":true})", true, false, true, true,
         "pays"},
        {"given and complete",
         R"({"curAddedQuest":"shelter_a","isQuestAdded":true,)"
         R"("isQuestCompleted":true})",
         true, false, false, true, "rewards"},
        // The lost quest is given anew, not skipped as the last given.
        {"given, but no copy held", R"({"curAddedQuest":"shelter_a","isQuestAdded":true})", false,
         true, false, false, "given", "shelter_a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The copy and its progress are made in the old registry and must come back through the
        // store, so this runs before the Reload below, which keeps the store's contents.
        if (c.copyHeld) {
            q.registry->AddQuest(*questA, true);
            auto* copy = dynamic_cast<CollectQuestData*>(q.registry->GetQuest("shelter_a"));
            copy->AddResourse(1, 1);
        }
        // An empty text means the key is left unset, as on a first start, rather than set to "".
        if (std::string(c.record).size() > 0) {
            q.w.world.Store().SetString(ShelterId, c.record);
        }
        Reload();
        // Brings the held amount to exactly 2 whatever earlier cases left, with a negative
        // difference if there is more: 5 held adds -3.
        q.Inventory().AddResource(1, 2 - Held(1));
        Make(AB());
        q.StepSeconds(0.1);
        EXPECT_EQ(S().newQuestSign->Object().IsActiveSelf(), c.sign);
        EXPECT_EQ(PanelScale() > 0.5f, c.panel);
        EXPECT_EQ(S().Copy() != nullptr, c.copyTaken);
        if (c.panel) {
            EXPECT_EQ(S().questInfoUI->NeedRow(1)->CurCount(), 1) << "progress shown";
        }
        q.Enter(S());
        q.Step(1);
        const std::string entry = c.entry;
        if (entry == "given") {
            EXPECT_TRUE(S().IsQuestAdded());
            EXPECT_NE(S().Copy(), nullptr);
            EXPECT_EQ(S().CurAddedQuest(), c.givenId);
        } else if (entry == "pays") {
            EXPECT_LT(Held(1), 2);
        } else {
            // The quest is complete, so the moment starts and the 2 held stay untouched.
            EXPECT_TRUE(S().IsRewardMomentStarted());
            EXPECT_EQ(Held(1), 2);
        }
        // Lets the moment that entering started run on before the giver is destroyed and the store
        // wiped.
        q.StepSeconds(4.0);
        Reload(true);
    }
    // Checked once after the loop, as the log gathers the messages of all the cases; the warning
    // belongs to the one whose record says given while the registry has no copy.
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "holds no copy of it; it starts as not given"));
}

TEST_F(ShelterGiver, AQuestGivenAgainStartsFromNothingStoredAtOnce) {
    struct Case {
        const char* name;
        bool olderCopyHeld; // a copy of shelter_a, complete, is still held by the registry
    };
    for (const Case& c : {Case{"a fresh copy", false}, Case{"an older copy still held", true}}) {
        SCOPED_TRACE(c.name);
        // shelter_a was given and fully brought in an earlier run; shelter_b came last.
        if (c.olderCopyHeld) {
            q.registry->AddQuest(*questA, true);
        }
        // Stores 4 of type 1 under the quest's own id, which is the full target of shelter_a. Read
        // back, it would make the new quest look complete without any payment. The lambda is
        // called at once, because the saved data is filled through AddResource.
        SaveLoadSystem::Save("shelter_a", CollectQuestData::SaveData{[] {
                                 ResourcesHelpData::SavedResourceData d;
                                 d.AddResource(1, 4);
                                 return d;
                             }()});
        // With shelter_b as the last given, the first row is eligible again, so shelter_a is the
        // one offered.
        q.w.world.Store().SetString(ShelterId, Record("shelter_b", true, true, true));
        Reload();
        Make(AB());
        ASSERT_EQ(Give(), "shelter_a");
        EXPECT_EQ(S().Copy()->Added(1), 0);
        EXPECT_EQ(q.Stored("shelter_a"), R"({"addedResources":{"savedData":[]}})")
            << "stored with the giving";
        // Nothing has been paid, so the zero progress found after this restart can come only from
        // what the giving stored.
        Restart(); // before any payment
        Make(AB());
        ASSERT_NE(S().Copy(), nullptr);
        EXPECT_EQ(S().Copy()->Added(1), 0) << "the old, complete progress is not read back";
        EXPECT_EQ(S().questInfoUI->NeedRow(1)->CurCount(), 0);
        ASSERT_TRUE(PayAndCollect()) << "the quest can complete";
        Reload(true);
    }
}

TEST_F(ShelterGiver, ThePanelListsNeedsThenRewardsThenTheExperienceFloored) {
    auto holder = std::make_shared<PrefabHolder>();
    holder->xpSprite = std::make_shared<engine::Texture>("xp_icon");
    // The panel takes the sprite of its experience cell from this holder, so it must be registered
    // before Initialization. The local pointer keeps the holder alive through the test.
    Singleton::AddSingleton(*holder);
    CollectQuestUI& panel = MakePanel(nullptr);
    struct Case {
        float xp;
        int shown;
    };
    for (const Case& c : {Case{12.9f, 12}, Case{0.99f, 0}, Case{3.0f, 3}}) {
        SCOPED_TRACE(c.xp);
        CollectQuestUI::ResourceTable needs;
        // Type 2 is set before type 1 to show that rows follow the order of insertion, not of the
        // type number.
        needs.Set(2, 7);
        needs.Set(1, 14);
        CollectQuestUI::ResourceTable rewards;
        rewards.Set(0, 1500);
        rewards.Set(1, 3);
        // The same panel is filled once per case without being cleared by the test, so the counts
        // below also prove that a new filling replaces the old rows and cells instead of adding to
        // them.
        panel.Initialization(needs, rewards, c.xp);
        q.Step(1);
        ASSERT_EQ(panel.NeedRows().Size(), 2u) << "the old rows are gone";
        EXPECT_EQ(panel.resourceNeedParrent->ChildCount(), 2u);
        EXPECT_EQ(panel.resourceNeedParrent->ChildAt(0), &panel.NeedRow(2)->GetTransform());
        EXPECT_EQ(panel.NeedRow(1)->MaxCount(), 14);
        engine::Transform& cells = *panel.resourceRewardParrent;
        ASSERT_EQ(cells.ChildCount(), 3u);
        EXPECT_EQ(cells.ChildAt(0), &panel.RewardCell(0)->GetTransform());
        EXPECT_EQ(cells.ChildAt(1), &panel.RewardCell(1)->GetTransform());
        ASSERT_NE(panel.XpCell(), nullptr);
        EXPECT_EQ(cells.ChildAt(2), &panel.XpCell()->GetTransform()) << "after the rewards";
        // Floored, not rounded: 12.9 shows 12. At 0.99 the cell is still there and reads "x0".
        EXPECT_EQ(panel.XpCell()->CurCount(), c.shown);
        EXPECT_EQ(panel.XpCell()->countText->Text(), "x" + std::to_string(c.shown));
        EXPECT_EQ(panel.XpCell()->resourceImage->Sprite(), holder->xpSprite);
        EXPECT_EQ(panel.RewardCell(0)->countText->Text(), "x1500") << "long symbols off";
    }
    panel.UpdateResourcesUI(1, 9);
    panel.UpdateResourcesUI(0, 5); // not a need: only shaken
    EXPECT_EQ(panel.NeedRow(1)->CurCount(), 9);
    EXPECT_EQ(panel.NeedRow(0), nullptr);
    EXPECT_EQ(panel.NeedRows().Size(), 2u);
}

TEST(OneResourceCell, WritesItsCountPlainOrShort) {
    struct Case {
        int count;
        bool longSymbols;
        const char* format;
        const char* text;
    };
    // Short texts start with a thousand and keep one decimal: 1500 gives "1.5k" and 2000000 gives
    // "2.0m", while 999 and negative counts stay plain. With long symbols off, 1500 is written
    // out. A format with an unfilled "{1}" leaves neither the placeholder nor the space before it,
    // so 7 gives "7".
    const std::vector<Case> cases = {
        {999, true, "x{0}", "x999"},  {1500, true, "x{0}", "x1.5k"}, {2000000, true, "{0}", "2.0m"},
        {1500, false, "{0}", "1500"}, {-5, true, "{0}", "-5"},       {7, true, "{0} {1}", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(OneResourceUIPrefab::CountText(c.format, c.count, c.longSymbols), c.text);
    }
}

} // namespace
} // namespace quest_tests
