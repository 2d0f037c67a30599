// The collect giver: its four start rows, the quest given in a 2 s scripted moment, the payment
// over visits (paced, recomputed on every entry, never more than is due, stopped by leaving), the
// completion, the reward moment (replayed when a run ends inside it) and the giver leaving the
// story once it is out of the camera's view. Records through the real store over restarts.

#include "tests/game/characters/quests/QuestWorld.h"

#include "engine/render/CameraView.h"
#include "game/foundation/save/SaveLoadSystem.h"

#include <gtest/gtest.h>

namespace quest_tests {
namespace {

// Plays one collect quest from giving to reward through a QuestWorld, with area entries raised by
// hand and time stepped frame by frame. Three records matter: the registry's list of current
// quests, the quest's progress under its own id, and the giver's three flags under the giver's id.
// A giver reads its flags and its quest as it starts, so a test that needs an earlier run must
// fill the store before calling Make. The checks then compare the hero's holdings, the live giver
// and the stored text, since a payment or a reward has to agree in all three.
constexpr const char* GiverId = "giver_201";
constexpr const char* QuestId = "slums_cans";

// Gives the record as exact text, so field order and the lack of spaces are part of the match. The
// same text is used both to seed the store and to check it: Flags(true, false, false) is a quest
// given and neither complete nor rewarded.
std::string Flags(bool added, bool complete, bool rewarded) {
    auto b = [](bool v) {
        return v ? "true" : "false";
    };
    return std::string(R"({"isQuestAdd":)") + b(added) + R"(,"isQuestComplete":)" + b(complete) +
           R"(,"isRewardCollect":)" + b(rewarded) + "}";
}

class CollectGiver : public ::testing::Test {
protected:
    // Hands `quest` to the world, which works only because `quest` is declared above `q`: members
    // are built in the order of declaration, and the other way round the world would get an
    // unbuilt pointer.
    CollectGiver() : q({quest}) {}

    // The quest given and `brought` of resource 1 paid, as a stored earlier run left it.
    void StoreEarlierRun(bool added, bool complete, bool rewarded, int brought) {
        // The old registry goes before the store is wiped and a new one is started. Kept in play,
        // it would still hold the last case's quest in memory.
        engine::Destroy(q.registry->Object());
        q.Step(1);
        q.w.world.Store().DeleteAll();
        q.StartRegistry();
        // A rewarded quest is no longer in the registry's list, so that row stores the flags
        // alone. A complete one that still awaits its reward is in the list, with its progress.
        if (added && !rewarded) {
            q.registry->AddQuest(*quest, true);
            if (brought > 0) {
                // The progress is set on the object the registry holds, not on the asset, and
                // saved before that registry is destroyed below.
                auto* copy = dynamic_cast<CollectQuestData*>(q.registry->GetQuest(QuestId));
                copy->SetAddedResources([&] {
                    CollectQuestData::ResourceTable t;
                    t.Set(1, brought);
                    return t;
                }());
                copy->Save();
            }
        }
        q.w.world.Store().SetString(GiverId, Flags(added, complete, rewarded));
        // The second registry is started on the reopened store, so what the giver meets has been
        // written and read back, not left over in memory.
        engine::Destroy(q.registry->Object());
        q.Step(1);
        q.w.world.ReopenStore();
        q.StartRegistry();
        q.Step(1);
    }
    CollectItemsQuestCharacter& Giver() { return *giver; }
    // Only replaces the pointer. A test that makes a second giver destroys the first one itself,
    // and `giver` stays null until the first call.
    void Make() { giver = &q.MakeGiver(quest, GiverId); }
    int Held(int type) { return q.Inventory().GetResource(type); }

    // Needs 14 of resource 1 and pays 20 of resource 0 and 6 XP; the sums in the tests below rest
    // on these numbers.
    std::shared_ptr<CollectQuestData> quest = CollectQuest(QuestId, {{1, 14}}, {{0, 20}}, 6.0f);
    QuestWorld q;
    CollectItemsQuestCharacter* giver = nullptr;
    engine::LogCapture log;
};

TEST_F(CollectGiver, TheFourStartRows) {
    struct Case {
        const char* name;
        bool added, complete, rewarded;
        bool active;       // the giver's object after its start
        // Whether the giver holds the registry's quest after its start. Complete but unrewarded
        // still has it; rewarded does not.
        bool copyTaken;    //
        bool bubbleShown;  // the resources-needed bubble
        const char* entry; // what the hero's entry does
    };
    const std::vector<Case> cases = {
        {"not given", false, false, false, true, false, false, "given"},
        {"given", true, false, false, true, true, true, "pays"},
        {"complete", true, true, false, true, true, false, "rewards"},
        {"rewarded", true, true, true, false, false, false, "nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case's giver must be gone before its records are rewritten. There is none on
        // the first pass.
        if (giver != nullptr) {
            engine::Destroy(giver->Object());
            q.Step(1);
        }
        // The last argument counts only for a given, unrewarded quest: 3 of 14 while it runs, the
        // full 14 once complete. The other two rows ignore it.
        StoreEarlierRun(c.added, c.complete, c.rewarded, c.complete ? 14 : 3);
        // Tops the hero up to five whatever the last case left: with 2 held it adds 3. Five cannot
        // finish the given row, where 14 - 3 = 11 are still due.
        q.Inventory().AddResource(1, 5 - Held(1));
        Make();
        q.StepSeconds(0.1);
        EXPECT_EQ(Giver().Object().IsActiveSelf(), c.active);
        EXPECT_EQ(Giver().Copy() != nullptr, c.copyTaken);
        EXPECT_EQ(QuestWorld::BubbleScale(Giver()) > 0.5f, c.bubbleShown);
        if (c.added && !c.complete) {
            // The pair is needed first, brought second.
            EXPECT_EQ(QuestWorld::Row(Giver(), 1), (std::pair{14, 3})) << "progress shown";
        }
        q.Enter(Giver());
        q.Step(1);
        const std::string entry = std::string(c.entry);
        if (entry == "given") {
            EXPECT_TRUE(Giver().IsQuestAdded());
            EXPECT_NE(q.registry->GetQuest(QuestId), nullptr);
        } else if (entry == "pays") {
            EXPECT_LT(Held(1), 5);
            EXPECT_FALSE(Giver().MoveResourceRoutine().Empty());
        } else if (entry == "rewards") {
            EXPECT_FALSE(Giver().closeInteractableArea->isWork) << "the reward moment began";
        } else {
            EXPECT_EQ(Held(1), 5);
            EXPECT_EQ(q.Stored(GiverId), Flags(true, true, true));
        }
        // Outlasts both the 2 s giving moment and the reward jump, so the next case does not start
        // inside this one's moment.
        q.StepSeconds(4.0);
    }
}

TEST_F(CollectGiver, GivingTakesControlForTwoSecondsAndStoresTheQuestFirst) {
    Make();
    EXPECT_FALSE(Giver().newQuestSign->Object().IsActiveSelf()) << "a collect giver shows no sign";
    int added = 0;
    Giver().OnQuestAdded.Subscribe([&] { ++added; });
    q.Enter(Giver());
    // No frame has been stepped since the entry, so the event, the loss of control and both
    // records below belong to the entry call itself. A run that ends during the moment therefore
    // still finds the quest given.
    EXPECT_EQ(added, 1);
    EXPECT_FALSE(q.w.Hero().IsPlayerControl());
    EXPECT_FALSE(Giver().closeInteractableArea->isWork);
    EXPECT_TRUE(Giver().newQuestSign->Object().IsActiveSelf());
    EXPECT_EQ(q.Stored("QuestController"),
              R"({"curQuestIdentifiicators":[{"questID":"slums_cans"}]})");
    EXPECT_EQ(q.Stored(GiverId), Flags(true, false, false));
    ASSERT_EQ(Giver().OnAddQuestDialogLocalized(),
              std::vector<std::string>{"Bring me fourteen bottles"})
        << "the code without a text is left out";
    EXPECT_EQ(Giver().dialogBable->DialogsList().front(), "Bring me fourteen bottles");
    q.Enter(Giver());
    EXPECT_EQ(added, 1) << "the area is off during the moment";
    // 1.9 s and then 0.2 s more put one check on either side of the 2 s end.
    q.StepSeconds(1.9);
    EXPECT_FALSE(q.w.Hero().IsPlayerControl());
    q.StepSeconds(0.2);
    EXPECT_TRUE(q.w.Hero().IsPlayerControl());
    EXPECT_TRUE(Giver().closeInteractableArea->isWork);
    q.StepSeconds(0.6);
    EXPECT_GT(QuestWorld::BubbleScale(Giver()), 0.9f);
    EXPECT_EQ(QuestWorld::Row(Giver(), 1), (std::pair{14, 0}));
}

// Gives the quest and lets the scripted moment end.
void GiveQuest(QuestWorld& q, CollectItemsQuestCharacter& giver) {
    q.Enter(giver);
    // Longer than the 2 s moment, during which the area is off and a new entry would do nothing.
    q.StepSeconds(2.2);
    // The hero is taken out again, so the payment starts only when the caller enters anew.
    q.Leave(giver);
}

// Due is target minus brought, for each type by itself. In the two-type row, resource 1 already
// has 4 of 4, so its ten stay with the hero, while resource 2 gives the two held and stops at 2 of
// 4, which leaves the quest open.
TEST_F(CollectGiver, APaymentTakesOnlyWhatIsDue) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> targets;
        std::vector<std::pair<int, int>> held;      // before the visit
        std::vector<std::pair<int, int>> brought;   // before the visit
        std::vector<std::pair<int, int>> heldAfter; // after it
        bool reentry;                               // a second entry while paying
    };
    const std::vector<Case> cases = {
        {"more held than due", {{1, 14}}, {{1, 20}}, {}, {{1, 6}}, false},
        {"a second entry recomputes, nothing paid twice", {{1, 14}}, {{1, 20}}, {}, {{1, 6}}, true},
        {"less held than due", {{1, 14}}, {{1, 10}}, {}, {{1, 0}}, false},
        {"none of the needed types held", {{1, 14}}, {{2, 7}}, {}, {{2, 7}}, false},
        {"a type fully brought is never taken again",
         {{1, 4}, {2, 4}},
         {{1, 10}, {2, 2}},
         {{1, 4}},
         {{1, 10}, {2, 0}},
         false},
        {"no target rows", {}, {{1, 10}}, {}, {{1, 10}}, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store and the registry live on through the loop, so a case needs a quest id and a
        // giver id of its own or it would inherit the progress of the one before.
        const std::string id = "q" + std::to_string(n);
        auto asset = CollectQuest(id, c.targets, {{0, 5}}, 1.0f);
        q.allQuests->allQuests.push_back(asset);
        CollectItemsQuestCharacter& g = q.MakeGiver(asset, "g" + std::to_string(n++));
        GiveQuest(q, g);
        auto* copy = g.Copy();
        ASSERT_NE(copy, nullptr);
        // Set after the giving and before the paying visit, so the payment has to take it into
        // account.
        for (const auto& [type, count] : c.brought) {
            copy->AddResourse(type, count);
        }
        // Clears just the two types the rows use. Rewards come in resource 0, so they cannot
        // disturb these counts.
        for (int type : {1, 2}) {
            q.Inventory().RemoveResource(type, Held(type));
        }
        for (const auto& [type, count] : c.held) {
            q.Inventory().AddResource(type, count);
        }
        int completed = 0;
        g.OnQuestCompleteed.Subscribe([&] { ++completed; });
        q.Enter(g);
        // Enters again without leaving, 0.4 s into the payment. Units on their way must not be
        // counted as still due.
        if (c.reentry) {
            q.StepSeconds(0.4);
            q.Enter(g);
        }
        q.StepSeconds(8.0);
        for (const auto& [type, count] : c.heldAfter) {
            EXPECT_EQ(Held(type), count) << "resource " << type;
        }
        // Checks that no unit is lost or doubled. In the first row 20 - 6 = 14 are paid and 14
        // stored; in the two-type row 4 were brought, 0 + 2 are paid and 6 are stored.
        int paid = 0;
        for (const auto& [type, count] : c.held) {
            paid += count - Held(type);
        }
        int brought = 0;
        for (const auto& [type, count] : c.brought) {
            brought += count;
        }
        // The stored progress: the copy itself is dropped once a completed quest is rewarded.
        int total = 0;
        for (const auto& [type, count] : SaveLoadSystem::Load<CollectQuestData::SaveData>(id)
                                             .addedResources.GetAllResources()) {
            total += count;
        }
        EXPECT_EQ(total, brought + paid) << "every unit taken is brought, once";
        EXPECT_EQ(completed, g.IsQuestCompleted() ? 1 : 0);
        if (c.targets.empty()) {
            EXPECT_FALSE(g.IsQuestCompleted()) << "a quest with no targets never completes";
        }
        q.Leave(g);
        q.StepSeconds(6.0);
    }
}

TEST_F(CollectGiver, LeavingStopsThePaymentAndThePaidPartStaysStored) {
    Make();
    GiveQuest(q, Giver());
    q.Inventory().AddResource(1, 10);
    q.Enter(Giver());
    // Half a second stops the payment part way. The two ASSERTs below make sure of that, as the
    // rest proves nothing if none or all ten were paid.
    q.StepSeconds(0.5);
    q.Leave(Giver());
    const int paid = 10 - Held(1);
    ASSERT_GT(paid, 0);
    ASSERT_LT(paid, 10);
    // Checked before the next step: leaving itself ends the routine.
    EXPECT_TRUE(Giver().MoveResourceRoutine().Empty());
    q.StepSeconds(2.0);
    EXPECT_EQ(Held(1), 10 - paid) << "nothing more is taken";
    EXPECT_EQ(QuestWorld::Row(Giver(), 1), (std::pair{14, paid}));
    q.Restart(Giver());
    Make();
    ASSERT_NE(Giver().Copy(), nullptr);
    // Both sides of the payment must survive together: if 4 were paid, the quest comes back with 4
    // and the hero with 6.
    EXPECT_EQ(Giver().Copy()->Added(1), paid);
    EXPECT_EQ(QuestWorld::Row(Giver(), 1), (std::pair{14, paid}));
    EXPECT_EQ(q.Inventory().GetResource(1), 10 - paid) << "the hero's holder stored the same step";
}

TEST_F(CollectGiver, TheLastUnitCompletesAndTheRewardComesAfterTheHappyJump) {
    Make();
    GiveQuest(q, Giver());
    q.Inventory().AddResource(1, 14);
    std::vector<std::string> events;
    Giver().OnQuestCompleteed.Subscribe([&] { events.push_back("complete"); });
    Giver().OnQuestRewardAdded.Subscribe([&] { events.push_back("reward"); });
    const float xpBefore = q.Xp();
    const int moneyBefore = Held(0);
    q.Enter(Giver());
    ASSERT_TRUE(q.w.StepUntil([&] { return Giver().IsQuestCompleted(); }, 6.0));
    // The reward event is already raised here although XP and money are still unchanged: it marks
    // the start of the reward moment, not the grant.
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "reward"}));
    EXPECT_EQ(q.Stored(GiverId), Flags(true, true, false)) << "complete, not yet rewarded";
    EXPECT_FALSE(q.w.Hero().IsPlayerControl());
    EXPECT_EQ(Giver().dialogBable->DialogsList().front(), "Thank you!");
    EXPECT_EQ(q.Xp(), xpBefore) << "nothing before the jump ends";
    // The two parts of the moment, 2.4 s together, and a tenth to spare.
    q.StepSeconds(0.5 + 1.9 + 0.1);
    EXPECT_FLOAT_EQ(q.Xp(), xpBefore + 6.0f);
    EXPECT_EQ(Held(0), moneyBefore + 20);
    EXPECT_TRUE(q.w.Hero().IsPlayerControl());
    EXPECT_EQ(q.Stored(GiverId), Flags(true, true, true));
    EXPECT_EQ(q.Stored("QuestController"), R"({"curQuestIdentifiicators":[]})");
    EXPECT_NE(q.Stored(QuestId).find("\"resourceCount\":14"), std::string::npos)
        << "the progress record stays";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "hero gains 6 XP"));
}

TEST_F(CollectGiver, ARunEndingInTheRewardMomentReplaysIt) {
    Make();
    GiveQuest(q, Giver());
    q.Inventory().AddResource(1, 14);
    q.Enter(Giver());
    ASSERT_TRUE(q.w.StepUntil([&] { return Giver().IsQuestCompleted(); }, 6.0));
    // One second in is after the completion was stored and before the grant at about 2.4 s.
    q.StepSeconds(1.0);
    const float xp = q.Xp();
    const int money = Held(0);
    q.Restart(Giver()); // the run ends inside the jump
    Make();
    EXPECT_TRUE(Giver().IsQuestCompleted());
    EXPECT_FALSE(Giver().IsRewardCollected());
    EXPECT_EQ(q.Xp(), xp) << "the reward was not granted";
    // The replay needs a new entry; starting complete does not pay by itself.
    q.Enter(Giver());
    q.StepSeconds(3.0);
    EXPECT_TRUE(Giver().IsRewardCollected());
    EXPECT_FLOAT_EQ(q.Xp(), xp + 6.0f);
    EXPECT_EQ(Held(0), money + 20) << "granted once";
}

TEST_F(CollectGiver, LeavesOnlyOutOfViewAtTheEarliestThreeSecondsAfterTheJump) {
    Make();
    engine::Transform& camera = q.w.view->GetTransform();
    // Works from the camera's present pose and is called again before each frame, so a moving
    // camera cannot lose the giver.
    auto inView = [&] {
        Giver().GetTransform().SetWorldPosition(camera.WorldPosition() + camera.Forward() * 6.0f);
    };
    GiveQuest(q, Giver());
    q.Inventory().AddResource(1, 14);
    const int money = Held(0);
    q.Enter(Giver());
    ASSERT_TRUE(q.w.StepUntil([&] { return Giver().IsQuestCompleted(); }, 6.0));
    ASSERT_TRUE(q.w.StepUntil([&] { return Giver().IsRewardCollected(); }, 4.0));
    const double jumpEnd = q.w.Now();
    // Five seconds run well past the 3 s wait, so here only being seen keeps the giver active.
    while (q.w.Now() < jumpEnd + 5.0) {
        inView();
        EXPECT_TRUE(Giver().IsSeenByMainCamera());
        q.Step(1);
        ASSERT_TRUE(Giver().Object().IsActiveSelf()) << "seen by the camera at " << q.w.Now();
    }
    Giver().GetTransform().SetWorldPosition(camera.WorldPosition() - camera.Forward() * 6.0f);
    EXPECT_FALSE(Giver().IsSeenByMainCamera()) << "behind the camera";
    // Two frames are enough, as the wait ended long ago and only the view held it back.
    q.Step(2);
    EXPECT_FALSE(Giver().Object().IsActiveSelf());
    EXPECT_EQ(Held(0), money + 20) << "the reward is whole once the giver has gone";

    q.Restart(Giver());
    Make();
    EXPECT_FALSE(Giver().Object().IsActiveSelf()) << "gone in later runs";
}

TEST_F(CollectGiver, OutOfViewItGoesThreeSecondsAfterTheJump) {
    Make();
    GiveQuest(q, Giver());
    q.Inventory().AddResource(1, 14);
    q.Enter(Giver());
    // The giver is left where it was made, out of the camera's view, so the 3 s wait alone decides
    // when it goes.
    ASSERT_TRUE(q.w.StepUntil([&] { return Giver().IsRewardCollected(); }, 8.0));
    const double jumpEnd = q.w.Now();
    ASSERT_TRUE(q.w.StepUntil([&] { return !Giver().Object().IsActiveSelf(); }, 5.0));
    EXPECT_NEAR(q.w.Now() - jumpEnd, 3.0, 0.1);
}

TEST_F(CollectGiver, GivenFlagsWithoutACopyStartAsNotGiven) {
    // The flags say given but the registry's list is empty, so there is no quest to go on with.
    // The giver falls back to not given, and the next entry adds the quest again.
    q.w.world.Store().SetString(GiverId, Flags(true, false, false));
    Make();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "holds no copy"));
    EXPECT_FALSE(Giver().IsQuestAdded());
    q.Enter(Giver());
    EXPECT_TRUE(Giver().IsQuestAdded()) << "given anew";
    EXPECT_NE(q.registry->GetQuest(QuestId), nullptr);
    EXPECT_EQ(q.Stored(GiverId), Flags(true, false, false));
}

TEST_F(CollectGiver, OtherCharactersAreIgnored) {
    Make();
    auto& stranger =
        engine::SceneObject::Create("Stranger").Add<CharacterInteractableObjectMarker>();
    // Raises the same area entry with a marker that is not the hero's, so only the giver's own
    // test of who came in can stop it.
    QuestWorld::Enter(Giver(), stranger);
    EXPECT_FALSE(Giver().IsQuestAdded());
    EXPECT_EQ(q.registry->GetQuest(QuestId), nullptr);
}

} // namespace
} // namespace quest_tests
