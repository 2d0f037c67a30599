// The quest registry through the real store: private copies of the assets, the list of held ids
// re-created over restarts (each copy reading its own progress), duplicates, kinds, rewards that
// store the shorter list, and ids or quests that are not there. Also the collect quest's own
// progress record.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/characters/quests/assets/AllQuestData.h"
#include "game/characters/quests/assets/CollectQuestData.h"
#include "game/characters/quests/assets/QuestController.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/startup/Singleton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game_tests {
namespace {

// The registry's own key, which holds only the list of ids. Each quest's progress is stored
// separately under the quest's id, so the tests can write or read either record alone.
constexpr const char* RegistryKey = "QuestController";

// A second kind, so that the grouping by kind can be seen; it counts its loads.
class TalkQuest final : public QuestBaseData {
public:
    engine::Event<QuestBaseData&> OnQuestComplete;
    // Counted per copy: MakeCopy does not carry the counters over, so a copy made by the registry
    // starts at 0 and shows only the loads it received itself.
    int loads = 0;
    int destroyed = 0;
    engine::EventToken AddOnQuestComplete(CompleteHandler handler) override {
        return OnQuestComplete.Subscribe(std::move(handler));
    }
    void RemoveOnQuestComplete(engine::EventToken token) override {
        OnQuestComplete.Unsubscribe(token);
    }
    void Load() override { ++loads; }
    void DestroyQuest() override { ++destroyed; }
    // Copies the id and nothing else. Handlers and counters stay with the source, which lets a
    // test tell the asset from the held copy.
    std::shared_ptr<QuestBaseData> MakeCopy() const override {
        auto copy = std::make_shared<TalkQuest>();
        copy->questIdentificator = questIdentificator;
        return copy;
    }
};

// Builds an asset with one target row and a fixed reward of 20 of type 0 and 6 XP. Tests that need
// a second target add it to the returned quest before the registry copies it.
std::shared_ptr<CollectQuestData> Collect(const std::string& id, int type, int count) {
    auto quest = std::make_shared<CollectQuestData>();
    quest->questIdentificator = id;
    quest->targetResources.AddResource(type, count);
    quest->rewardedResources.AddResource(0, 20);
    quest->rewardedXP = 6.0f;
    return quest;
}

class QuestRegistry : public ::testing::Test {
protected:
    // The members below have their initializers run before this body, so the three quests and the
    // catalogue already exist here. The catalogue must be registered before Start, because the
    // registry turns stored ids back into quests through it.
    QuestRegistry() {
        catalogue->allQuests = {cans, planks, talk};
        Singleton::AddSingleton(*catalogue);
    }

    // The registry has read its stored list by the time this returns, so anything a test wants
    // loaded must be in the store beforehand. It overwrites the pointer without destroying an
    // earlier registry, which is the caller's job.
    QuestController& Start() {
        registry = &engine::SceneObject::Create("Quests").Add<QuestController>();
        return *registry;
    }
    // Ends the run (the store closed as a quit leaves it) and starts the registry again.
    QuestController& Restart() {
        // The old registry goes first, and a frame runs so that its destruction is carried out
        // before the store is reopened. Quest pointers taken before a restart belong to the old
        // registry and must be fetched again.
        engine::Destroy(registry->Object());
        w.StepFrames(1);
        w.ReopenStore();
        return Start();
    }
    // Reads the list from the store rather than from the registry, so comparing it with Held shows
    // whether a change has been saved.
    std::vector<std::string> Stored() {
        std::vector<std::string> ids;
        for (const QuestSaveData& entry :
             SaveLoadSystem::Load<QuestController::SaveData>(RegistryKey).curQuestIdentifiicators) {
            ids.push_back(entry.questID);
        }
        return ids;
    }
    std::vector<std::string> Held() const {
        std::vector<std::string> ids;
        for (const QuestBaseData* quest : registry->HeldQuests()) {
            ids.push_back(quest->questIdentificator);
        }
        return ids;
    }
    // Null both when the id is not held and when the held quest is of another kind, since the cast
    // of a null pointer is null too.
    CollectQuestData* CollectCopy(const std::string& id) {
        return dynamic_cast<CollectQuestData*>(registry->GetQuest(id));
    }

    // Declared before the world so that it is constructed first and destroyed last, and covers
    // messages logged during the world's whole life.
    engine::LogCapture log;
    GameTestWorld w;
    std::shared_ptr<CollectQuestData> cans = Collect("cans", 1, 14);
    std::shared_ptr<CollectQuestData> planks = Collect("planks", 2, 5);
    std::shared_ptr<TalkQuest> talk = [] {
        auto quest = std::make_shared<TalkQuest>();
        quest->questIdentificator = "talk";
        return quest;
    }();
    std::shared_ptr<AllQuestData> catalogue = std::make_shared<AllQuestData>();
    // Not owned: the scene object holds the registry. Null until the first Start, which the loop
    // over cases relies on.
    QuestController* registry = nullptr;
};

TEST_F(QuestRegistry, AFreshStoreRecreatesNothing) {
    Start();
    EXPECT_TRUE(registry->HeldQuests().empty());
    EXPECT_EQ(registry->GetQuest("cans"), nullptr);
    // The frames give a delayed save the chance to show itself before the key is checked.
    w.StepFrames(2);
    EXPECT_FALSE(w.Store().HasKey(RegistryKey)) << "loading stores nothing";
}

TEST_F(QuestRegistry, HeldQuestsComeBackGroupedByKindInTheOrderAdded) {
    struct Case {
        const char* name;
        std::vector<const QuestBaseData*> added;
        // The expected order is by group, not by time of adding. With cans, talk, planks, cans
        // opens the collect group and talk a second one; planks then joins the first, giving cans,
        // planks, talk.
        std::vector<std::string> stored;
    };
    const std::vector<Case> cases = {
        {"one quest", {cans.get()}, {"cans"}},
        {"kinds in the order of their first quest",
         {cans.get(), talk.get(), planks.get()},
         {"cans", "planks", "talk"}},
        {"a kind added first stays first", {talk.get(), cans.get()}, {"talk", "cans"}},
        {"the same asset twice is held twice", {cans.get(), cans.get()}, {"cans", "cans"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without an empty store the new registry would re-create the previous case's quests ahead
        // of the ones added here.
        w.Store().DeleteAll();
        if (registry != nullptr) {
            engine::Destroy(registry->Object());
            w.StepFrames(1);
        }
        Start();
        for (const QuestBaseData* quest : c.added) {
            registry->AddQuest(*quest, true);
        }
        EXPECT_EQ(Stored(), c.stored) << "stored at once";
        EXPECT_EQ(Held(), c.stored);
        Restart();
        EXPECT_EQ(Stored(), c.stored);
        EXPECT_EQ(Held(), c.stored) << "re-created at the next start";
    }
}

TEST_F(QuestRegistry, ACopyIsPrivateAndOfTheAssetsKind) {
    Start();
    registry->AddQuest(*cans, true);
    CollectQuestData* copy = CollectCopy("cans");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, cans.get());
    ASSERT_EQ(copy->targetResources.Rows().size(), 1u);
    EXPECT_EQ(copy->targetResources.Rows()[0].resourceCount, 14);
    EXPECT_EQ(copy->rewardedResources.Rows()[0].resourceCount, 20);
    EXPECT_FLOAT_EQ(copy->rewardedXP, 6.0f);
    copy->AddResourse(1, 3);
    EXPECT_EQ(copy->Added(1), 3);
    EXPECT_EQ(cans->Added(1), 0) << "the asset is never changed";
    // Completion is listened for on copies; a subscription made on the shared asset would show up
    // here.
    EXPECT_FALSE(cans->OnQuestComplete.HasHandlers());
}

TEST_F(QuestRegistry, OnlyTheFirstCopyOfADuplicateReadsTheProgress) {
    Start();
    registry->AddQuest(*cans, true);
    registry->AddQuest(*cans, true);
    registry->AddQuest(*talk, true);
    registry->AddQuest(*talk, true);
    // Ten is below the target of 14, so this records progress without completing the quest. The
    // lookup by id returns the first copy, which therefore receives it.
    CollectCopy("cans")->AddResourse(1, 10);
    Restart();
    const std::vector<QuestBaseData*> held = registry->HeldQuests();
    ASSERT_EQ(held.size(), 4u);
    EXPECT_EQ(registry->GetQuest("cans"), held[0]) << "the first copy is always reached";
    // Still 10 and not 20, although the first copy is the one found for both stored ids: loading
    // replaces the progress instead of adding to it.
    EXPECT_EQ(dynamic_cast<CollectQuestData*>(held[0])->Added(1), 10);
    EXPECT_EQ(dynamic_cast<CollectQuestData*>(held[1])->Added(1), 0);
    EXPECT_EQ(dynamic_cast<TalkQuest*>(held[2])->loads, 2) << "the first one found reads twice";
    EXPECT_EQ(dynamic_cast<TalkQuest*>(held[3])->loads, 0);

    // The asset is passed, not a held copy, so the match is made by id and takes one copy per
    // call. From here on held[0] is no longer in the registry and is not used again.
    registry->QuestRewardedCollected(*cans);
    EXPECT_EQ(Stored(), (std::vector<std::string>{"cans", "talk", "talk"}));
    EXPECT_EQ(registry->GetQuest("cans"), held[1]) << "the second copy is left";
}

TEST_F(QuestRegistry, RemovingTheLastCopyOfAKindLeavesItsEmptyList) {
    Start();
    registry->AddQuest(*cans, true);
    registry->AddQuest(*talk, true);
    auto* copy = dynamic_cast<TalkQuest*>(registry->GetQuest("talk"));
    ASSERT_NE(copy, nullptr);
    registry->RemoveQuest(*copy, true);
    ASSERT_EQ(registry->CurPlayerQuests().size(), 2u);
    // Index 1 is the talk group, because cans was added first. An empty group adds no id to the
    // stored list.
    EXPECT_TRUE(registry->CurPlayerQuests()[1].quests.empty());
    EXPECT_EQ(Stored(), std::vector<std::string>{"cans"});
    registry->AddQuest(*talk, true);
    registry->AddQuest(*planks, true);
    EXPECT_EQ(Stored(), (std::vector<std::string>{"cans", "planks", "talk"}))
        << "the emptied kind keeps its place";
}

TEST_F(QuestRegistry, ARewardStoresTheShorterListAndKeepsTheProgress) {
    Start();
    registry->AddQuest(*cans, true);
    registry->AddQuest(*planks, true);
    CollectQuestData* copy = CollectCopy("cans");
    copy->AddResourse(1, 14);
    std::vector<std::string> completed;
    // Subscribed after the target was reached, so the one entry expected below comes from
    // collecting the reward and not from the last addition.
    registry->OnQuestComplete.Subscribe(
        [&](QuestBaseData& quest) { completed.push_back(quest.questIdentificator); });
    registry->QuestRewardedCollected(*cans);
    EXPECT_EQ(completed, std::vector<std::string>{"cans"});
    EXPECT_EQ(Stored(), std::vector<std::string>{"planks"}) << "at once";
    EXPECT_EQ(registry->GetQuest("cans"), nullptr);
    Restart();
    EXPECT_EQ(Held(), std::vector<std::string>{"planks"});
    EXPECT_EQ(w.Store().GetString("cans"),
              R"({"addedResources":{"savedData":[{"resourceType":1,"resourceCount":14}]}})")
        << "the progress record stays";
}

TEST_F(QuestRegistry, QuestsThatAreNotHeldChangeNothing) {
    Start();
    registry->AddQuest(*planks, true);
    int events = 0;
    registry->OnQuestComplete.Subscribe([&](QuestBaseData&) { ++events; });
    // The extra "x" field is a marker. A save would write the same id again and look unchanged,
    // but it would drop the field, so an exact match of the text proves that no save took place.
    w.Store().SetString(RegistryKey, R"({"curQuestIdentifiicators":[{"questID":"planks"}],"x":1})");
    registry->QuestRewardedCollected(*cans);
    registry->RemoveQuest(*cans, true);
    registry->RemoveQuest(*talk, true);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(w.Store().GetString(RegistryKey),
              R"({"curQuestIdentifiicators":[{"questID":"planks"}],"x":1})")
        << "nothing saved";
    EXPECT_EQ(Held(), std::vector<std::string>{"planks"});
    EXPECT_EQ(talk->destroyed, 0);
}

TEST_F(QuestRegistry, AnUnknownStoredIdIsSkippedAndLeavesAtTheNextSave) {
    w.Store().SetString(RegistryKey, R"({"curQuestIdentifiicators":[{"questID":"gone"},)"
                                     R"({"questID":"cans"}]})");
    w.Store().SetString("cans", R"({"addedResources":{"savedData":[{"resourceType":1,)"
                                R"("resourceCount":4}]}})");
    Start();
    EXPECT_EQ(Held(), std::vector<std::string>{"cans"});
    EXPECT_EQ(CollectCopy("cans")->Added(1), 4);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'gone'"));
    // The unknown id stays in the store until something triggers a save. That save writes the held
    // quests only, which is how "gone" disappears after planks is added.
    EXPECT_EQ(Stored(), (std::vector<std::string>{"gone", "cans"})) << "not saved by loading";
    registry->AddQuest(*planks, true);
    EXPECT_EQ(Stored(), (std::vector<std::string>{"cans", "planks"}));
}

TEST_F(QuestRegistry, ACollectQuestCompletesWhenEveryTargetIsCovered) {
    auto both = Collect("both", 1, 14);
    both->targetResources.AddResource(2, 3);
    catalogue->allQuests.push_back(both);
    // The list grew after the constructor had registered the catalogue, so it is built again
    // before the registry has to find "both" by id.
    catalogue->BuildCatalogue();
    struct Step {
        int type;
        int count;
        int completions; // raised so far
    };
    // The targets are 14 of type 1 and 3 of type 2. The totals run 10/0, 10/3, 13/3, 14/3, 14/4:
    // the fourth step is the first to cover both. The fifth raises the event again, since each
    // addition made while all targets are covered does so; handlers must cope with repeats.
    const std::vector<Step> steps = {
        {1, 10, 0}, {2, 3, 0}, {1, 3, 0}, {1, 1, 1}, {2, 1, 2},
    };
    Start();
    registry->AddQuest(*both, true);
    CollectQuestData* copy = CollectCopy("both");
    int completions = 0;
    copy->AddOnQuestComplete([&](QuestBaseData&) { ++completions; });
    for (const Step& step : steps) {
        copy->AddResourse(step.type, step.count);
        EXPECT_EQ(completions, step.completions) << step.type << "+" << step.count;
    }
    // The surplus is kept: type 2 is stored as 4 although only 3 were needed.
    EXPECT_EQ(w.Store().GetString("both"),
              R"({"addedResources":{"savedData":[{"resourceType":1,"resourceCount":14},)"
              R"({"resourceType":2,"resourceCount":4}]}})");
    Restart();
    CollectQuestData* again = CollectCopy("both");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Added(1), 14);
    EXPECT_EQ(again->Added(2), 4);
}

TEST_F(QuestRegistry, TheRecordWrittenByTheCoveringAdditionIsComplete) {
    Start();
    registry->AddQuest(*cans, true);
    CollectQuestData* copy = CollectCopy("cans");
    copy->AddResourse(1, 13);
    std::string storedAtCompletion;
    // Runs inside the AddResourse call below, so it sees the store as it was before that addition
    // was saved.
    copy->AddOnQuestComplete(
        [&](QuestBaseData&) { storedAtCompletion = w.Store().GetString("cans"); });
    copy->AddResourse(1, 1);
    // The quest raises before it saves, so a giver reacting to the event saves its own flags in
    // the same frame as the progress: both reach the disk in one flush.
    EXPECT_EQ(storedAtCompletion,
              R"({"addedResources":{"savedData":[{"resourceType":1,"resourceCount":13}]}})");
    EXPECT_EQ(w.Store().GetString("cans"),
              R"({"addedResources":{"savedData":[{"resourceType":1,"resourceCount":14}]}})");
}

TEST_F(QuestRegistry, AnUnreadableProgressRecordIsSetAsideNotLost) {
    w.Store().SetString(RegistryKey, R"({"curQuestIdentifiicators":[{"questID":"cans"}]})");
    // Valid JSON of the wrong shape, with text where the list of rows belongs. The quest is still
    // held and starts from 0, while the raw text is kept under the id with "_Unreadable" appended.
    w.Store().SetString("cans", R"({"addedResources":{"savedData":"broken"}})");
    Start();
    CollectQuestData* copy = CollectCopy("cans");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Added(1), 0);
    EXPECT_EQ(w.Store().GetString("cans_Unreadable"),
              R"({"addedResources":{"savedData":"broken"}})");
}

} // namespace
} // namespace game_tests
