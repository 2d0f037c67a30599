// The kill giver: its areas wake with the tile's decoration (in play and at load), the first
// close entry gives the quest and raises its event with the quest not yet complete, the look
// events only call a hero who has not taken the quest, the weapon comes 1 s later (melee, ranged,
// a higher held weapon kept), a death before the quest counts nothing, and a reward of three
// types reaches the hero once. Records through the real store.

#include "tests/game/characters/quests/QuestWorld.h"

#include "game/characters/dialogs/CharacterDialogEnablers.h"
#include "game/characters/dialogs/DialogBable.h"
#include "game/characters/quests/assets/KillEnemyQuestData.h"
#include "game/characters/quests/givers/KillEnemyQuestCharacter.h"
#include "game/foundation/localisation/Localization.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/combat/Damagable.h"
#include "game/progression/weapons/WeaponStats.h"
#include "sdk/Texts.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace quest_tests {
namespace {

// Plays a kill quest against a real registry, a live target and a decoration part. Building the
// decoration switches the giver's areas on; the first close entry gives the quest and shuts the
// close area, the target's death opens it again, and the next entry pays. The fixture keeps the
// target, the decoration and the event counts for the whole test, while Make puts a new giver
// around them, so destroying and remaking the giver stands for a new run. Make must therefore come
// before any helper that reaches for an area.
constexpr const char* GiverId = "kill_giver";
constexpr const char* QuestId = "docks_kill";

// Names no target: the one to kill is set on the giver, which ties it to the registry's copy of
// the quest. The amounts 4, 5 and 3 differ so that a mix-up of types shows.
std::shared_ptr<KillEnemyQuestData> KillQuest() {
    auto quest = std::make_shared<KillEnemyQuestData>();
    quest->questIdentificator = QuestId;
    quest->rewardResource = {{0, 4}, {1, 5}, {2, 3}};
    return quest;
}

// Counts of the giver's events. They are not reset when a giver is remade, so they add up over
// restarts within one test.
struct Events {
    int lookIn = 0, lookOut = 0, closeIn = 0, closeOut = 0, completeIn = 0;
    // Starts as true so that a false reading proves the handler ran and found the quest
    // incomplete.
    bool completeAtCloseIn = true;
};

class KillGiver : public ::testing::Test {
protected:
    // `quest` is declared above `q` and so is ready when the world takes it. The target stands on
    // the far side from the giver, so area entries come only from the helpers below.
    KillGiver() : q({quest}) {
        engine::SceneObject& enemy = engine::SceneObject::Create("Docks Thug");
        enemy.GetTransform().SetWorldPosition({-QuestWorld::farAway, 0.0f, 0.0f});
        target = &enemy.Add<Damagable>();
        target->Initialization(nullptr, 3, 10.0f, 10.0f, 1000.0f, nullptr);
        engine::SceneObject& decoration = engine::SceneObject::Create("Decoration");
        part = &decoration.Add<DecorationAnimationBulderPart>();
        q.Step(1);
    }

    // `weapon` none: the giver hands nothing.
    KillEnemyQuestCharacter& Make(engine::AssetRef<WeaponStatsBase> weapon) {
        engine::SceneObject& root = engine::SceneObject::Create("Kill Giver");
        // Kept inactive until every field and handler is set. On an active object the giver could
        // start without its id, quest or areas.
        root.SetActive(false);
        root.GetTransform().SetWorldPosition({QuestWorld::farAway, 0.0f, 0.0f});
        auto area = [&root](const char* name) -> InteractableAreaHelper& {
            engine::SceneObject& o = engine::SceneObject::Create(name, &root.GetTransform());
            o.Add<engine::Rigidbody>();
            o.Add<engine::Collider>().SetTrigger(true);
            return o.Add<InteractableAreaHelper>();
        };
        InteractableAreaHelper& lookArea = area("Look");
        InteractableAreaHelper& closeArea = area("Close");
        engine::SceneObject& sign = engine::SceneObject::Create("New", &root.GetTransform());
        engine::SceneObject& done = engine::SceneObject::Create("Done", &root.GetTransform());
        auto& g = root.Add<KillEnemyQuestCharacter>();
        g.uniqueIdentificator = GiverId;
        g.addToPlayerQuest = quest;
        g.addWeaponInQuestStart = std::move(weapon);
        g.killTarget = engine::Ref<Damagable>(target);
        g.decorationAnimationBulderPart = engine::Ref<DecorationAnimationBulderPart>(part);
        g.lookInteractableArea = engine::Ref<InteractableAreaHelper>(&lookArea);
        g.closeInteractableArea = engine::Ref<InteractableAreaHelper>(&closeArea);
        g.newQuestSign = engine::Ref<engine::Transform>(&sign.GetTransform());
        g.doneQuestSign = engine::Ref<engine::Transform>(&done.GetTransform());
        g.OnPlayerEnterInLookArea.Subscribe([this] { ++events.lookIn; });
        g.OnPlayerExitFromLookArea.Subscribe([this] { ++events.lookOut; });
        // Asks the giver from inside the event, which shows what a listener sees at that moment; a
        // check after the call could not tell.
        g.OnPlayerEnterInCloseArea.Subscribe([this] {
            ++events.closeIn;
            events.completeAtCloseIn = giver->IsQuestCompleted();
        });
        g.OnPlayerExitFromCloseArea.Subscribe([this] { ++events.closeOut; });
        g.OnPlayerEnterInCloseAreaCompleteQuest.Subscribe([this] { ++events.completeIn; });
        // Set before the activation, because the close-entry handler above reads this pointer and
        // not `g`.
        giver = &g;
        root.SetActive(true);
        q.Step(2);
        return g;
    }
    InteractableAreaHelper& Close() { return *giver->closeInteractableArea.Get(); }
    InteractableAreaHelper& Look() { return *giver->lookInteractableArea.Get(); }
    // Raises the entry directly with the hero's marker; the hero never walks there. An area that
    // is off has to ignore it.
    void EnterClose() { QuestWorld::EnterArea(Close(), *q.w.rig->marker); }
    void LeaveClose() { QuestWorld::LeaveArea(Close(), *q.w.rig->marker); }
    void EnterLook() { QuestWorld::EnterArea(Look(), *q.w.rig->marker); }
    void LeaveLook() { QuestWorld::LeaveArea(Look(), *q.w.rig->marker); }
    void Kill() { target->Damage(100.0f, false); }
    // Ends the run and starts the registry on the reopened store, but makes no giver: `giver` must
    // not be used until Make is called again. The target and the decoration live on, so a dead
    // target stays dead and a built tile stays built.
    void Restart() {
        engine::Destroy(giver->Object());
        engine::Destroy(q.registry->Object());
        q.Step(1);
        q.w.world.ReopenStore();
        q.StartRegistry();
        q.Step(1);
    }
    CharactersWeaponController& Weapons() { return *q.w.Hero().PlayerWeaponController(); }
    template <class T>
    engine::AssetRef<T> Weapon(const char* path) {
        return q.w.demo->LoadAssetOf<T>(path);
    }

    std::shared_ptr<KillEnemyQuestData> quest = KillQuest();
    QuestWorld q;
    Damagable* target = nullptr;
    DecorationAnimationBulderPart* part = nullptr;
    KillEnemyQuestCharacter* giver = nullptr;
    Events events;
    engine::LogCapture log;
};

TEST_F(KillGiver, AreasWorkOnlyOnceTheDecorationIsBuilt) {
    struct Case {
        const char* name;
        bool builtBeforeStart; // the tile was open at load
        bool buildInPlay;      // the tile opens while the giver stands
    };
    for (const Case c : {Case{"built at load", true, false}, Case{"built in play", false, true},
                         Case{"never built", false, false}}) {
        SCOPED_TRACE(c.name);
        // The part is shared by the three cases, so the flag is put back by hand, or the later
        // ones would start built.
        part->isBuilded = false;
        if (c.builtBeforeStart) {
            part->BuildPartsImmediatly();
        }
        Make({});
        if (c.buildInPlay) {
            EXPECT_FALSE(Close().isWork) << "off until the build";
            EXPECT_FALSE(Look().isWork);
            part->BuildPartsImmediatly();
        }
        const bool on = c.builtBeforeStart || c.buildInPlay;
        EXPECT_EQ(Close().isWork, on);
        EXPECT_EQ(Look().isWork, on);
        // Entered in all three cases: with the areas off the same call must leave the quest
        // ungiven.
        EnterClose();
        EXPECT_EQ(giver->IsQuestAdded(), on);
        // Giver, records and registry all go, otherwise the next giver would start with the quest
        // already given.
        engine::Destroy(giver->Object());
        q.Step(1);
        q.w.world.Store().DeleteAll();
        engine::Destroy(q.registry->Object());
        q.Step(1);
        q.StartRegistry();
        // Outlasts the 3 s for which giving the quest holds the hero.
        q.StepSeconds(3.5);
    }
}

TEST_F(KillGiver, TheFirstCloseEntryGivesTheQuestAndTheLookEventsOnlyCallBeforeIt) {
    part->BuildPartsImmediatly();
    Make({});
    EXPECT_TRUE(giver->newQuestSign->Object().IsActiveSelf());
    // One look in and out before the quest and one after it; the counts must stay at 1.
    EnterLook();
    LeaveLook();
    EnterClose();
    EXPECT_EQ(events.closeIn, 1);
    // Giving the quest and looking for a completed one happen in the same entry. The fresh quest
    // must not pass as complete, so the completion event stays at 0 too.
    EXPECT_FALSE(events.completeAtCloseIn) << "the completion check in the same call finds none";
    EXPECT_EQ(events.completeIn, 0);
    EXPECT_TRUE(giver->IsQuestAdded());
    EXPECT_FALSE(Close().isWork) << "shut until the target dies";
    EXPECT_FALSE(giver->newQuestSign->Object().IsActiveSelf());
    EXPECT_EQ(q.Stored(GiverId),
              R"({"isQuestAdd":true,"isQuestComplete":false,"isRewardCollect":false})");
    EnterLook();
    LeaveLook();
    EXPECT_EQ(events.lookIn, 1) << "nothing once the quest is given";
    EXPECT_EQ(events.lookOut, 1);
    EXPECT_FALSE(q.w.Hero().IsPlayerControl());
    // 2.9 s and then 0.2 s more put the checks on either side of the 3 s end.
    q.StepSeconds(2.9);
    EXPECT_FALSE(q.w.Hero().IsPlayerControl());
    q.StepSeconds(0.2);
    EXPECT_TRUE(q.w.Hero().IsPlayerControl()) << "without a weapon: back after 3 s";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "no weapon to hand"));
}

// The entry starts a 1 s delay, checked at 0.9 s and 1.1 s. In the last row the knife is handed to
// a hero with the pipe: the show plays, yet the pipe stays in hand.
TEST_F(KillGiver, TheWeaponComesOneSecondLater) {
    struct Case {
        const char* name;
        const char* held;   // melee weapon held before
        const char* handed; // asset handed
        bool ranged;        // handed as ranged
        const char* after;  // the weapon then held of that kind
    };
    const std::vector<Case> cases = {
        {"melee", "data/weapons/Knife.asset.json", "data/weapons/Pipe.asset.json", false, "pipe"},
        {"ranged", "data/weapons/Knife.asset.json", "data/weapons/Pistol.asset.json", true,
         "pistol"},
        {"a higher held weapon is kept", "data/weapons/Pipe.asset.json",
         "data/weapons/Knife.asset.json", false, "pipe"},
    };
    part->BuildPartsImmediatly();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Weapons().ChangeMeleeWeaponStats(Weapon<MelleeWeaponStats>(c.held));
        // Read back from the controller, so the check at 0.9 s compares with what is really held.
        const std::string meleeBefore = Weapons().CurMelleeWeapon()->weaponUniqueIdentificator;
        // The two loads give different types, so both are turned into the base reference for the
        // choice to compile.
        engine::AssetRef<WeaponStatsBase> handed =
            c.ranged ? engine::AssetRef<WeaponStatsBase>(Weapon<RangeWeaponStats>(c.handed))
                     : engine::AssetRef<WeaponStatsBase>(Weapon<MelleeWeaponStats>(c.handed));
        Make(handed);
        int shows = 0;
        // The scoped subscription ends with the loop pass, as does `shows`, which the handler
        // holds by reference.
        auto show = Weapons().OnStartMelleeWeaponUpgradeAnimation.SubscribeScoped(
            [&](const CharactersWeaponController::ShowOffEnd&) { ++shows; });
        EnterClose();
        q.StepSeconds(0.9);
        EXPECT_EQ(shows, 0);
        EXPECT_EQ(Weapons().CurMelleeWeapon()->weaponUniqueIdentificator, meleeBefore);
        q.StepSeconds(0.2);
        // Raised once for the ranged row as well, despite the melee in the event's name.
        EXPECT_EQ(shows, 1) << "the presentation plays all the same";
        // Looks in the slot of the handed kind. The row gives only a part of the id, hence the
        // search below instead of an equal match.
        const std::string now = c.ranged ? Weapons().CurRangeWeapon()->weaponUniqueIdentificator
                                         : Weapons().CurMelleeWeapon()->weaponUniqueIdentificator;
        EXPECT_NE(now.find(c.after), std::string::npos) << now;
        engine::Destroy(giver->Object());
        q.Step(1);
        q.w.world.Store().DeleteAll();
        engine::Destroy(q.registry->Object());
        q.Step(1);
        q.StartRegistry();
        // The case ends about 1.1 s in and its giver is destroyed before the moment is over, so
        // the hero is reset by hand for the next one.
        q.w.Hero().PlayerAIControll(true);
        q.Step(1);
    }
}

TEST_F(KillGiver, ADeathBeforeTheQuestCountsNothing) {
    part->BuildPartsImmediatly();
    Make({});
    // The target dies while no quest is held, so nothing records it. The later entry gives the
    // quest as usual and does not look back at the target.
    Kill();
    q.Step(1);
    EnterClose();
    EXPECT_TRUE(giver->IsQuestAdded());
    EXPECT_FALSE(giver->IsQuestCompleted());
    EXPECT_FALSE(Close().isWork);
}

TEST_F(KillGiver, GivenFlagsWithoutACopyStartAsNotGiven) {
    q.w.world.Store().SetString(
        GiverId, R"({"isQuestAdd":true,"isQuestComplete":false,"isRewardCollect":false})");
    part->BuildPartsImmediatly();
    Make({});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "holds no copy"));
    EXPECT_FALSE(giver->IsQuestAdded());
    // The given flag is dropped at the start. Had it been kept, the close area would be shut, as
    // it is when a run starts with the quest truly given.
    EXPECT_TRUE(Close().isWork) << "open to give it anew";
    EnterClose();
    EXPECT_TRUE(giver->IsQuestAdded()) << "given anew";
    EXPECT_NE(q.registry->GetQuest(QuestId), nullptr);
}

TEST_F(KillGiver, TheTargetsDeathOpensTheAreaAndTheRewardOfThreeTypesComesOnce) {
    part->BuildPartsImmediatly();
    Make({});
    EnterClose();
    q.StepSeconds(3.2);
    // Read once the giving is over, so the differences below are the reward alone.
    const int before[3] = {q.Inventory().GetResource(0), q.Inventory().GetResource(1),
                           q.Inventory().GetResource(2)};
    Kill();
    // No frame passes after the blow: completion, the open area, the sign and the stored flags all
    // follow within the damage call.
    EXPECT_TRUE(giver->IsQuestCompleted());
    EXPECT_TRUE(Close().isWork);
    EXPECT_TRUE(giver->doneQuestSign->Object().IsActiveSelf());
    EXPECT_EQ(q.Stored(GiverId),
              R"({"isQuestAdd":true,"isQuestComplete":true,"isRewardCollect":false})");
    Restart(); // complete, not yet rewarded
    Make({});
    EXPECT_TRUE(giver->doneQuestSign->Object().IsActiveSelf());
    // The flag on the part outlived the restart, so the tile was already built when this giver
    // started; building once more must leave the area open.
    part->BuildPartsImmediatly();
    EXPECT_TRUE(Close().isWork) << "open again: the target is dead";
    EnterClose();
    EXPECT_EQ(events.completeIn, 1);
    // A second entry right after the paying one. The sums below allow 4, 5 and 3 just once, so
    // paying twice would show as 8, 10 and 6.
    EnterClose();
    LeaveClose();
    EXPECT_EQ(q.Inventory().GetResource(0), before[0] + 4);
    EXPECT_EQ(q.Inventory().GetResource(1), before[1] + 5);
    EXPECT_EQ(q.Inventory().GetResource(2), before[2] + 3);
    EXPECT_EQ(q.Stored(GiverId),
              R"({"isQuestAdd":true,"isQuestComplete":true,"isRewardCollect":true})");
    EXPECT_EQ(q.Stored("QuestController"), R"({"curQuestIdentifiicators":[]})");
    // The giver stands far off, out of the camera's view, so it may leave as soon as its wait is
    // over.
    ASSERT_TRUE(q.w.StepUntil([&] { return !giver->Object().IsActiveSelf(); }, 5.0));
    Restart();
    Make({});
    EXPECT_FALSE(giver->Object().IsActiveSelf()) << "gone in later runs";
    EXPECT_EQ(q.Inventory().GetResource(1), before[1] + 5) << "once";
}

TEST_F(KillGiver, ARunStartedWithTheQuestGivenShrinksTheCloseArea) {
    part->BuildPartsImmediatly();
    Make({});
    EnterClose();
    q.StepSeconds(3.2);
    Restart();
    Make({});
    EXPECT_FALSE(Close().isWork);
    // The area is already off at the start; the shrinking takes a moment and has ended by 0.6 s.
    q.StepSeconds(0.6);
    EXPECT_NEAR(Close().GetTransform().LocalScale().x, 0.0f, 1e-3f);
    ASSERT_NE(giver->Copy(), nullptr);
    // The quest loaded in the new run must be tied to the live target again, or the kill below
    // would complete nothing.
    EXPECT_EQ(giver->Copy()->KillTarget(), target) << "the target is watched";
    Kill();
    EXPECT_TRUE(giver->IsQuestCompleted());
}

// The giver's lines: the look-area lines replace, the close-area speech shows every line in order,
// 2.5 s each, and a language change refills the lists from their codes (SetCollectDialogue's text
// is gone) while a queued line keeps its text.
TEST_F(KillGiver, ItsLinesSpeakTheWholeSpeechInOrderAndALanguageChangeRefillsThem) {
    // The decoration is not built here, so the areas stay off and the events are raised on the
    // giver directly.
    KillEnemyQuestCharacter& g = Make({});
    DialogBable& bubble =
        engine::SceneObject::Create("Bubble", &g.GetTransform()).Add<DialogBable>();
    auto& lines = g.Object().Add<Kill_QuestNPCDialogEnabler>();
    // Codes and default texts are parallel lists matched by position: "kill_2" belongs to "Two.".
    lines.onPlayerEnterInLookAreaDialogs = {"kill_here"};
    lines.onPlayerEnterInLookAreaDialogs_Default = {"Over here!"};
    lines.onPlayerExitFromLookAreaDialogs = {"kill_back"};
    lines.onPlayerExitFromLookAreaDialogs_Default = {"Come back!"};
    lines.onPlayerEnterInCloseAreaDialogs = {"kill_1", "kill_2", "kill_3"};
    lines.onPlayerEnterInCloseAreaDialogs_Default = {"One.", "Two.", "Three."};
    lines.onQuestCompleteDialogs = {"kill_done"};
    lines.onQuestCompleteDialogs_Default = {"Thanks!"};
    q.Step(1);
    using Queue = std::deque<std::string>;
    g.OnPlayerEnterInLookArea.Raise();
    g.OnPlayerEnterInLookArea.Raise();
    EXPECT_EQ(bubble.DialogsList(), (Queue{"Over here!"})) << "replaced, not queued";
    g.OnPlayerExitFromLookArea.Raise();
    EXPECT_EQ(bubble.DialogsList(), (Queue{"Come back!"}));

    // The new speech also clears "Come back!", which was still waiting; only its own three lines
    // queue behind one another.
    g.OnPlayerEnterInCloseArea.Raise();
    EXPECT_EQ(bubble.DialogsList(), (Queue{"One.", "Two.", "Three."}));
    int ends = 0;
    auto watch = bubble.OnDialogEnd.SubscribeScoped([&] { ++ends; });
    std::vector<std::string> shown;
    // 540 frames are 9 s at 60 a second, enough for three lines of 2.5 s, 7.5 s in all.
    for (int frame = 0; frame < 60 * 9; ++frame) {
        const std::string front = bubble.DialogsList().empty() ? "" : bubble.DialogsList().front();
        // A line stays in front for about 150 frames and is noted only when it differs from the
        // last one noted. Two equal lines in a row would count as one.
        if (!front.empty() && (shown.empty() || shown.back() != front)) {
            shown.push_back(front);
        }
        q.Step(1);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"One.", "Two.", "Three."}));
    // The end is raised once for the whole speech, not once a line.
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "bubble of 'Kill Giver': \"Three.\""));

    g.OnPlayerEnterInCloseAreaCompleteQuest.Raise();
    EXPECT_EQ(bubble.DialogsList(), (Queue{"Thanks!"}));
    // Puts one plain text in place of the three close-area lines. It has no code, so the language
    // change below cannot bring it back.
    lines.SetCollectDialogue("Bring me five bottles.");
    EXPECT_EQ(lines.CloseAreaLines(), (std::vector<std::string>{"Bring me five bottles."}));
    // Only two codes get a German text. "kill_2" and "kill_3" have none, which is why their
    // defaults stand in the refilled list.
    sdk::SetTexts(ZellKitLanguage::German, {{"kill_1", "Eins."}, {"kill_done", "Danke!"}});
    LocalizationHelper::ChangeLanguage(ZellKitLanguage::German);
    EXPECT_EQ(lines.CloseAreaLines(), (std::vector<std::string>{"Eins.", "Two.", "Three."}))
        << "refilled from the codes, each code in the new language or its default";
    EXPECT_EQ(bubble.DialogsList(), (Queue{"Thanks!"})) << "a queued line keeps its text";
    g.OnPlayerEnterInCloseAreaCompleteQuest.Raise();
    EXPECT_EQ(bubble.DialogsList(), (Queue{"Danke!"}));
    // The language is set through a static call and outlives the fixture, so it is put back for
    // the tests that follow.
    LocalizationHelper::ChangeLanguage(ZellKitLanguage::English);
}

} // namespace
} // namespace quest_tests
