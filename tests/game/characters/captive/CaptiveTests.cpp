// The freed captive: his chatter while his boss lives, the boss's death (the liberate area, the
// record, the guide line), a load with the boss dead, the liberation's steps and waits, a freed
// captive at a later start, the language switch of his lines, and his guide line.

#include "tests/support/NavFloor.h"
#include "tests/support/game/CharacterRig.h"
#include "tests/support/game/GameTestWorld.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/ContentFolder.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "game/characters/captive/MexicoManPathShower.h"
#include "game/characters/captive/MexucoManController.h"
#include "game/characters/dialogs/DialogBable.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/foundation/localisation/Localization.h"
#include "game/foundation/save/GlobalSaveData.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/hero/PlayerController.h"
#include "game/regions/bosses/RegionBossControllerBase.h"
#include "sdk/Texts.h"
#include "sdk/ZellKit.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game_tests {
namespace {

// Builds one captive in a small world and drives him by raising his events directly, then stepping
// frames and reading objects, store and log. Each test makes a CaptiveWorld, saves a record first
// if it wants a later start, and then calls Make, which wires the captive and raises his build
// event. In the liberation tests the boss's death comes before the entry into the area, because
// the death opens that area. Handlers run inside the raise, so many checks follow it without a
// step, while waits and scalings need stepped time. Frame is the step length in which the timing
// margins are counted.
constexpr double Frame = 1.0 / 60.0;
const char* const Id = "yard_captive";

// A 40 m floor with its mesh, the hero at (-15, 0, 0) with its marker, the stored-values service,
// and a captive built on demand at (5, 0, 0): his character (agent, animator with the captive's
// states), rope and icon, a bubble without content, the liberate area, the guide line, the run
// target at (15, 0, 0), a puff template, and his boss on an object that never starts.
class CaptiveWorld {
public:
    // The mesh, the hero and the stored-values service are in place and one frame has passed
    // before a captive can be made. At x = -15 the hero stands 20 m from the captive's root, well
    // outside the 5 m at which the guide line clears.
    CaptiveWorld() : content(DemoContentPath()) {
        engine::RegisterAnimationTypes();
        test_support::MakeNavFloor(40.0f);
        engine::SceneObject& heroObject = engine::SceneObject::Create("Hero");
        heroObject.GetTransform().SetWorldPosition({-15.0f, 0.0f, 0.0f});
        marker = &heroObject.Add<CharacterInteractableObjectMarker>();
        hero = &heroObject.Add<PlayerController>();
        Singleton::AddSingleton(*hero);
        Singleton::AddSingleton(
            engine::SceneObject::Create("GlobalSaveData").Add<GlobalSaveData>());
        world.StepFrames(1);
    }

    // Wires a whole captive and fills the pointers below, which stay null until then. A record
    // that should count as loaded must be saved before this call, as his start happens inside it.
    // Codes and default texts are paired by index, and the default list may be the shorter one.
    MexucoManController& Make(std::vector<std::string> cageCodes = {"cage_a", "cage_b"},
                              std::vector<std::string> cageDefaults = {"Help!", "Get me out!"}) {
        engine::SceneObject& root = engine::SceneObject::Create("Captive");
        // Kept inactive while the parts are added and the fields set, so that nothing on it starts
        // half wired; the switch to active at the end starts everything together.
        root.SetActive(false);
        root.GetTransform().SetWorldPosition({5.0f, 0.0f, 0.0f});
        auto child = [](engine::SceneObject& parent, const char* name) -> engine::SceneObject& {
            return engine::SceneObject::Create(name, &parent.GetTransform());
        };
        character = &child(root, "Captive Character");
        agent = &character->Add<engine::NavMeshAgent>();
        animator = &character->Add<engine::Animator>();
        animator->controller =
            content.LoadAssetOf<engine::AnimatorController>("anim/Captive.controller.json");
        engine::SceneObject& ropeObject = child(*character, "Rope");
        engine::SceneObject& iconObject = child(*character, "Icon");
        bubble = &child(root, "Bubble").Add<DialogBable>();
        engine::SceneObject& areaObject = child(root, "Liberate Area");
        area = &areaObject.Add<InteractableAreaHelper>();
        engine::SceneObject& lineObject = child(root, "Guide Line");
        line = &lineObject.Add<engine::LineView>();
        shower = &lineObject.Add<MexicoManPathShower>();
        // The line is tied to the captive's root, at x = 5, and not to the character, who runs off
        // later.
        shower->target = &root.GetTransform();
        shower->renderer = line;
        // A root object of its own, 10 m from the captive, so the goal does not hang from anything
        // that moves or is switched off with him.
        engine::SceneObject& runObject = engine::SceneObject::Create("Run Target");
        runObject.GetTransform().SetWorldPosition({15.0f, 0.0f, 0.0f});
        engine::SceneObject& puffObject = engine::SceneObject::Create("Puff");
        puffObject.SetActive(false);
        auto& puff = puffObject.Add<engine::ParticleEmitter>();
        engine::SceneObject& bossObject = engine::SceneObject::Create("Boss");
        bossObject.SetActive(false);
        boss = &bossObject.Add<RegionBossControllerBase>();

        build = &root.Add<DecorationAnimationBulderPart>();
        captive = &root.Add<MexucoManController>();
        captive->buildePart = build;
        captive->uniqueIdentificator = Id;
        captive->pathShower = shower;
        captive->characterNavMesh = agent;
        captive->characterAnimator = animator;
        captive->dialogBable = bubble;
        captive->runTarget = &runObject.GetTransform();
        captive->onDisableParticle = &puff;
        captive->targetRegionBoss = boss;
        captive->interactableAreaHelper = area;
        captive->rope = &ropeObject.GetTransform();
        captive->mexicoIcon = &iconObject.GetTransform();
        captive->inCageDialogs = std::move(cageCodes);
        captive->inCageDialogs_default = std::move(cageDefaults);
        captive->onLiberatedDialogs = {"freed_a"};
        captive->onLiberatedDialogs_default = {"Thank you, amigo!"};
        // From here the captive wakes with every field set, and the frame after it lets him start
        // before the build event is raised.
        root.SetActive(true);
        world.StepFrames(1);
        // The yard's build reaches his part: the chatter starts.
        build->OnBuild.Raise();
        return *captive;
    }

    // The raw stored text. Tests compare it whole, so the order of the keys and the spacing count
    // as well as the flags.
    std::string Stored() { return world.Store().GetString(Id); }
    // Raises the area's event by hand with the hero's marker; the hero himself does not move, so
    // no sensing is involved.
    void Enter() { area->OnObjectAdd.Raise(*marker); }
    void Seconds(double seconds) { world.StepSeconds(seconds, Frame); }
    // Looks for the word inside the stored text, so the check does not depend on what the value is
    // wrapped in.
    bool RangeUnlocked() {
        return world.Store().GetString("IsRangeWeaponUnlocked").find("true") != std::string::npos;
    }

    // Declared first, so it is built before the content folder and the log capture and destroyed
    // after them. The raw pointers below own nothing; they refer to objects created in this world.
    GameTestWorld world;
    engine::ContentFolder content;
    engine::LogCapture log;
    PlayerController* hero = nullptr;
    CharacterInteractableObjectMarker* marker = nullptr;
    MexucoManController* captive = nullptr;
    engine::SceneObject* character = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    engine::Animator* animator = nullptr;
    DialogBable* bubble = nullptr;
    InteractableAreaHelper* area = nullptr;
    engine::LineView* line = nullptr;
    MexicoManPathShower* shower = nullptr;
    RegionBossControllerBase* boss = nullptr;
    DecorationAnimationBulderPart* build = nullptr;
};

TEST(Captive, WhileHisBossLivesHeCallsOutEveryThreeToTenSeconds) {
    CaptiveWorld w;
    MexucoManController& captive = w.Make();
    EXPECT_FALSE(w.area->Object().IsActiveSelf()) << "no liberate area while the boss lives";
    EXPECT_FLOAT_EQ(w.area->GetTransform().LocalScale().x, 0.0f);
    EXPECT_EQ(w.animator->CurrentStateName(0), "InCage");
    EXPECT_TRUE(captive.IsChattering());
    // Count the lines the bubble starts over a minute: each pause is 3 to 10 s, so 6 to 20 lines.
    int lines = 0;
    // Negative means no line has been counted yet. The first counted line only sets the time, so
    // the shortest and longest pauses come from pairs of lines inside the minute.
    double last = -1.0;
    double shortest = 1e9;
    double longest = 0.0;
    // Steps 60 * 60 = 3600 single frames, one minute. A line is noticed on the frame after which
    // the list is longer than before, so a pause is known only to the frame; the bounds below
    // allow two frames for that.
    auto count = [&] {
        for (int i = 0; i < 60 * 60; ++i) {
            const std::size_t before = w.bubble->DialogsList().size();
            w.world.StepFrames(1, Frame);
            if (w.bubble->DialogsList().size() > before) {
                const double now = w.world.Engine().GetClock().Time();
                if (last >= 0.0) {
                    shortest = std::min(shortest, now - last);
                    longest = std::max(longest, now - last);
                }
                last = now;
                ++lines;
            }
        }
    };
    count();
    EXPECT_GE(lines, 6);
    EXPECT_LE(lines, 20);
    EXPECT_GE(shortest, 3.0 - 2 * Frame);
    EXPECT_LE(longest, 10.0 + 2 * Frame);
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Info, "bubble of 'Captive': \"Help!\"") ||
                w.log.Contains(engine::LogLevel::Info, "bubble of 'Captive': \"Get me out!\""));
    EXPECT_EQ(w.Stored(), "") << "nothing saved while nothing happened";
}

TEST(Captive, TheBossDeathOpensTheAreaSavesAndDrawsTheLine) {
    CaptiveWorld w;
    w.Make();
    w.boss->OnDeath.Raise();
    EXPECT_EQ(w.Stored(), R"({"isBossKilled":true,"isLiberated":false})");
    EXPECT_TRUE(w.area->Object().IsActiveSelf());
    EXPECT_TRUE(w.shower->IsShowing());
    EXPECT_GT(w.line->PointCount(), 0);
    // Three frames more than the 1 s scaling, so that the last step of it has certainly run.
    w.Seconds(1.05);
    EXPECT_NEAR(w.area->GetTransform().LocalScale().x, 1.0f, 1e-3f) << "scaled up over 1 s";
}

TEST(Captive, ALoadWithTheBossDeadShowsTheAreaAndTheLineAtOnce) {
    CaptiveWorld w;
    // Saved under the captive's own identifier and before Make, with the boss dead and the captive
    // not yet freed.
    SaveLoadSystem::Save(Id, MexucoManController::SaveData{true, false});
    w.Make();
    EXPECT_TRUE(w.area->Object().IsActiveSelf());
    EXPECT_TRUE(w.shower->IsShowing());
    EXPECT_GT(w.line->PointCount(), 0);
    w.boss->OnDeath.Raise(); // not subscribed: a second death changes nothing
    EXPECT_TRUE(w.character->IsActiveSelf());
}

// Times from the entry: at about 0.47 s nothing is saved yet, at 0.52 s he is freed and happy, at
// 3.52 s he is in the run state without a path, at 4.62 s he is moving, and at 12.62 s he has
// arrived and is gone.
TEST(Captive, TheLiberationRunsItsStepsAndWaitsThenHeIsGone) {
    CaptiveWorld w;
    w.Make();
    w.boss->OnDeath.Raise();
    w.Seconds(1.1);
    w.Enter();
    EXPECT_FALSE(w.area->isWork) << "the area stops working at once";
    EXPECT_TRUE(w.RangeUnlocked()) << "the ranged weapon is stored at once";
    EXPECT_FALSE(w.shower->IsShowing());
    EXPECT_EQ(w.line->PointCount(), 0);
    EXPECT_TRUE(w.agent->IsEnabled());
    w.Enter(); // the area was unsubscribed: no second liberation
    // 28 frames, two short of the half second; the three frames stepped next end one past it.
    // Together they pin the wait to within a few frames.
    w.Seconds(0.5 - 2 * Frame);
    EXPECT_FALSE(w.captive->Data().isLiberated);
    EXPECT_TRUE(w.captive->rope->Object().IsActiveSelf());
    w.Seconds(3 * Frame);
    EXPECT_EQ(w.Stored(), R"({"isBossKilled":true,"isLiberated":true})");
    EXPECT_FALSE(w.captive->rope->Object().IsActiveSelf());
    EXPECT_FALSE(w.captive->mexicoIcon->Object().IsActiveSelf());
    EXPECT_EQ(w.bubble->DialogsList().back(), "Thank you, amigo!");
    EXPECT_EQ(w.animator->CurrentStateName(0), "Happy");
    EXPECT_NEAR(w.area->GetTransform().LocalScale().x, 0.0f, 1e-3f) << "shrunk over 0.5 s";
    w.Seconds(3.0);
    EXPECT_EQ(w.animator->CurrentStateName(0), "Run");
    EXPECT_FALSE(w.agent->HasPath()) << "he waits 0.5 s before he is sent";
    w.Seconds(1.1);
    EXPECT_GT(glm::length(w.agent->Velocity()), 0.1f) << "running";
    const float speed = w.animator->GetFloat("RunSpeed");
    EXPECT_GT(speed, 0.0f);
    EXPECT_LE(speed, 1.0f) << "clamped to the top speed";
    w.Seconds(8.0);
    EXPECT_FALSE(w.character->IsActiveSelf()) << "gone 0.5 s after arriving";
    // The transform can still be read after the character is switched off and shows where he
    // stopped; the tolerance leaves room for halting a little short of the target.
    EXPECT_NEAR(w.character->GetTransform().WorldPosition().x, 15.0f, 0.6f);
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Info, "arrived, the puff at"));
}

TEST(Captive, FreedEarlierHeIsGoneAtStartAndSilent) {
    CaptiveWorld w;
    SaveLoadSystem::Save(Id, MexucoManController::SaveData{true, true});
    MexucoManController& captive = w.Make();
    EXPECT_FALSE(w.character->IsActiveSelf());
    EXPECT_FALSE(captive.rope->Object().IsActiveSelf());
    EXPECT_FALSE(captive.mexicoIcon->Object().IsActiveSelf());
    EXPECT_FALSE(w.area->Object().IsActiveSelf());
    // Longer than the longest pause of 10 s, so a running chatter would have added at least one
    // line by now.
    w.Seconds(12.0);
    EXPECT_TRUE(w.bubble->DialogsList().empty()) << "silent";
    EXPECT_FALSE(w.shower->IsShowing());
}

TEST(Captive, ALanguageChangeSwitchesTheChatterFromTheNextLineOn) {
    CaptiveWorld w;
    // The second code has no default: it is left out (said once) until a language gives it one.
    w.Make({"cage_a", "cage_c"}, {"Help!"});
    EXPECT_EQ(w.captive->InCageLines(), (std::vector<std::string>{"Help!"}));
    EXPECT_EQ(w.log.Count(engine::LogLevel::Warning, "'cage_c' has no text and no default"), 1u);
    ASSERT_EQ(w.bubble->DialogsList().size(), 1u);
    // The texts are set before the change of language, because the captive builds his lines anew
    // during that change, as the next check shows without a step.
    sdk::SetTexts(ZellKitLanguage::Spanish, {{"cage_a", "¡Socorro!"}, {"cage_c", "¡Sácame!"}});
    LocalizationHelper::ChangeLanguage(ZellKitLanguage::Spanish);
    EXPECT_EQ(w.captive->InCageLines(), (std::vector<std::string>{"¡Socorro!", "¡Sácame!"}));
    EXPECT_EQ(w.bubble->DialogsList().front(), "Help!") << "a queued line keeps its text";
    // Just over the longest pause, so at least one line is chosen after the change.
    w.Seconds(10.1);
    bool spanish = false;
    for (const std::string& text : w.bubble->DialogsList()) {
        spanish = spanish || text == "¡Socorro!" || text == "¡Sácame!";
    }
    // Either the list or the log may show the Spanish line, and which of the two is picked is left
    // to chance, so any of these is enough.
    EXPECT_TRUE(spanish || w.log.Contains(engine::LogLevel::Info, "Socorro") ||
                w.log.Contains(engine::LogLevel::Info, "Sácame"));
    // Without a text the code itself must not be spoken; the common beginning covers both codes.
    EXPECT_FALSE(w.log.Contains(engine::LogLevel::Info, "bubble of 'Captive': \"cage_"));
}

TEST(CaptiveLine, ThreeCornersGiveNinePointsAndTheLineClearsWithinFiveMetres) {
    CaptiveWorld w;
    w.Make();
    std::vector<glm::vec3> three = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}};
    EXPECT_EQ(w.shower->EasyPath(three).size(), 9u);
    EXPECT_EQ(three.size(), 3u) << "on a copy";
    // Shown directly, without the boss's death, while the hero is still 20 m away.
    w.shower->ShowLine();
    EXPECT_GT(w.line->PointCount(), 0);
    w.hero->GetTransform().SetWorldPosition({0.5f, 0.0f, 0.0f}); // 4.5 m away
    // Three frames: the distance is looked at while the world steps, not when the hero is moved.
    w.Seconds(0.05);
    EXPECT_EQ(w.line->PointCount(), 0);
    EXPECT_FALSE(w.shower->IsShowing());
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Info, "cleared: the hero is within 5 m"));
}

TEST(CaptiveRecord, TheFlagsGoThroughTheRealStore) {
    CaptiveWorld w;
    w.Make();
    w.boss->OnDeath.Raise();
    w.Seconds(1.1);
    w.Enter();
    // Past the 0.5 s wait after which the liberation is saved; reopening the store earlier would
    // find the captive still not freed.
    w.Seconds(0.6);
    // Reading after the store is opened again shows that the flags were written out and not only
    // held in memory.
    w.world.ReopenStore();
    EXPECT_EQ(w.Stored(), R"({"isBossKilled":true,"isLiberated":true})");
    EXPECT_TRUE(w.RangeUnlocked());
}

} // namespace
} // namespace game_tests
