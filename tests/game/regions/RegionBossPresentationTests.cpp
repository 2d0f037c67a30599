// How bosses are presented: the name label and when it goes, the first meeting's scene (once per
// saved game, its steps and its safety calls), the line to a region's last boss, and the caged
// trophies of killed bosses.

#include "tests/game/regions/BossWorld.h"

#include "engine/core/Clone.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/player/animation/AnimCatcher.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/hero/PlayerController.h"
#include "game/regions/attacks/CharacterGenerator.h"
#include "game/regions/bosses/BossPresentation.h"
#include "game/regions/capture/RegionController.h"
#include "game/regions/records/RegionDataController.h"
#include "game/regions/records/RegionDefenceBossHelper.h"

#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace boss_tests {
namespace {

// Puts bosses before a hero and checks what the player sees of them: the name label, the first
// meeting, the line to the last boss and the caged trophies. The fixtures build on one another;
// Hero here supplies a hero that areas can notice, and the derived ones add a meeting trigger, a
// floor with a block, or boss templates with saved kills. Each helper fills its component while
// the object sleeps and wakes it last, so that it starts with its references set. Tests then move
// the hero by hand and step the world past the delays.
class PresentationWorld : public BossWorld {
protected:
    // The small trigger box with its body is what lets an area notice the hero, and the marker
    // with its band is what identifies it there.
    PlayerController& Hero(glm::vec3 at) {
        engine::SceneObject& object = engine::SceneObject::Create("Hero");
        object.GetTransform().SetWorldPosition(at);
        auto& body = object.Add<engine::Rigidbody>();
        // Kinematic and without gravity, the hero stays exactly where a test puts it, so distances
        // can be given to a tenth of a metre.
        body.SetKinematic(true);
        body.SetUseGravity(false);
        auto& box = object.Add<engine::Collider>();
        box.SetSize({0.4f, 0.4f, 0.4f});
        box.SetTrigger(true);
        auto& hp = object.Add<Damagable>();
        auto& marker = object.Add<CharacterInteractableObjectMarker>();
        marker.damagable = &hp;
        marker.Initialization(HeroBand, 100.0f, 1000.0f);
        // Added last, so that the body, the hit points and the marker are already on the object
        // when the controller wakes.
        PlayerController& hero = object.Add<PlayerController>();
        world.StepFrames(1);
        return hero;
    }
};

TEST_F(PresentationWorld, TheNameLabelHidesAtAHitAtTheDeathOrWithTheHeroClose) {
    struct Case {
        const char* name;
        glm::vec3 heroAt;
        enum { Hit, Death, Nothing } does;
        bool hidden;
    };
    // 2.9 m and 3.1 m bracket a limit of 3 m. The far spot is about 35 m away, so in the first two
    // cases distance cannot be what hides the label.
    const std::vector<Case> cases = {
        {"one hit, hero far away", {25.0f, 0.0f, 25.0f}, Case::Hit, true},
        {"the boss's death", {25.0f, 0.0f, 25.0f}, Case::Death, true},
        {"hero at 2.9 m", {2.9f, 0.0f, 0.0f}, Case::Nothing, true},
        {"hero at 3.1 m", {3.1f, 0.0f, 0.0f}, Case::Nothing, false},
    };
    engine::SceneObject& killer = engine::SceneObject::Create("Killer");
    PlayerController& hero = Hero({25.0f, 0.0f, 25.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sent away before the boss is made; otherwise the 2.9 m of the previous case could hide
        // the new label before the test begins.
        hero.GetTransform().SetWorldPosition({25.0f, 0.0f, 25.0f});
        Boss b = MakeBoss("Boss");
        b.boss->isCanCalculateState = false;
        ASSERT_TRUE(b.label->Object().IsActiveSelf());
        EXPECT_EQ(b.label->Text(), "Big Joe");
        hero.GetTransform().SetWorldPosition(c.heroAt);
        if (c.does == Case::Hit) {
            b.hp->Damage(&killer, 1.0f, false);
        } else if (c.does == Case::Death) {
            b.hp->Damage(&killer, 10000.0f, false);
        }
        // Still inside the 0.5 s shrink: the label is hiding but not gone yet.
        StepSeconds(0.45);
        // In the distance cases the hiding starts at some distance check, so nothing definite can
        // be said at this moment.
        if (c.does != Case::Nothing) {
            EXPECT_TRUE(b.label->IsHiding()) << "at once, whatever the distance";
            EXPECT_LT(b.label->text->GetTransform().LocalScale().x, 0.5f) << "shrinking";
        }
        // 1.75 s in total, against 1 s at most until a check plus 0.5 s of shrinking.
        StepSeconds(1.3); // a distance check (every 1 s) and the 0.5 s shrink
        EXPECT_EQ(!b.label->Object().IsActiveSelf(), c.hidden);
        Remove(b);
    }
}

TEST_F(PresentationWorld, ALabelShownAgainTakesANewColourAndItsSize) {
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const engine::Color green{0.0f, 1.0f, 0.0f, 1.0f};
    // Set before the label starts, so its first colour already comes from this list.
    Boss b = MakeBoss("Boss", {.beforeStart = [&](Boss& boss) {
                          boss.label->animateColor = {red, green};
                      }});
    b.boss->isCanCalculateState = false;
    const engine::Color first = b.label->text->GetColor();
    EXPECT_TRUE(first == red || first == green);
    b.label->HideName();
    StepSeconds(0.6);
    // The shrink ends by switching the label's object off with its text at scale zero, so showing
    // it again has to restore the size as well.
    ASSERT_FALSE(b.label->Object().IsActiveSelf());
    EXPECT_NEAR(b.label->text->GetTransform().LocalScale().x, 0.0f, 1e-4f);
    // Shown again several times: both colours of the list come up, at full size.
    bool sawRed = false, sawGreen = false;
    // If both colours are equally likely, the chance that one is missing after 40 rounds is 2 in
    // 2^40, so the check does not fail by bad luck.
    for (int i = 0; i < 40; ++i) {
        b.label->Object().SetActive(false);
        b.label->Object().SetActive(true);
        const engine::Color now = b.label->text->GetColor();
        EXPECT_TRUE(now == red || now == green);
        sawRed = sawRed || now == red;
        sawGreen = sawGreen || now == green;
    }
    EXPECT_TRUE(sawRed && sawGreen);
    EXPECT_FLOAT_EQ(b.label->text->GetTransform().LocalScale().x, 1.0f);
    // Being shown again also has to end the hiding state left by HideName.
    EXPECT_FALSE(b.label->IsHiding());

    b.label->animateColor.clear();
    b.label->Object().SetActive(false);
    b.label->Object().SetActive(true);
    EXPECT_EQ(b.label->text->GetColor(), (engine::Color{0.0f, 0.0f, 0.0f, 0.0f}))
        << "no colours: transparent";
}

// The first meeting's fixture: a boss whose animation controller and agent the trigger holds, a
// marker of its own, an area trigger box of 6 m around it and two lines, the first without a
// translation.
class FirstMeetingWorld : public PresentationWorld {
protected:
    // Can be called twice for one boss to play a later start of the game: the trigger object is
    // new, while the animation controller and the marker are kept.
    FirstBossAnimationTrigger& Trigger(Boss& b, const std::string& id) {
        engine::SceneObject& object = engine::SceneObject::Create("First Meeting");
        object.SetActive(false);
        // Centred on the boss, the 6 m box reaches 3 m to each side: a hero at x = 1 is inside,
        // one at x = 20 outside.
        object.GetTransform().SetWorldPosition(b.root->GetTransform().WorldPosition());
        object.Add<engine::Rigidbody>().SetKinematic(true);
        auto& box = object.Add<engine::Collider>();
        box.SetShape(engine::ColliderShape::Box);
        box.SetSize({6.0f, 4.0f, 6.0f});
        box.SetTrigger(true);
        auto& area = object.Add<InteractableAreaHelper>();
        auto& trigger = object.Add<FirstBossAnimationTrigger>();
        trigger.interactableArea = &area;
        // Made on the first call only, so a second trigger acts on the same marker and its state
        // can be compared across starts.
        if (animation == nullptr) {
            animation = &Child(*b.root, "Animation").Add<CharacterAnimationController>();
            marker =
                &engine::SceneObject::Create("Boss Marker").Add<ItemInteractableObjectMarker>();
        }
        trigger.targetCharacterAnimationController = animation;
        trigger.targetNavMeshAgent = b.agent;
        trigger.interactableObjectBase = marker;
        trigger.onPlayerShowDialogs = {"boss_first_meeting_untranslated"};
        trigger.onPlayerShowDialogs_Default = {"You again!"};
        // The key of the saved record. Two triggers with one id share the "shown" state, so tests
        // about different meetings use different ids.
        trigger.uniqueIdentificator = id;
        object.SetActive(true);
        world.StepFrames(1); // starts
        return trigger;
    }

    CharacterAnimationController* animation = nullptr;
    ItemInteractableObjectMarker* marker = nullptr;
};

TEST_F(FirstMeetingWorld, TheSceneRunsItsStepsOnceAndALaterStartLeavesTheBossMoving) {
    engine::LogCapture log;
    PlayerController& hero = Hero({20.0f, 0.0f, 0.0f});
    Boss b = MakeBoss("Boss");
    b.boss->isCanCalculateState = false;
    // Read before the trigger exists, because the trigger sets the speed to zero at its start and
    // the old value has to come back at the end.
    const float speed = b.agent->speed;
    // With a speed of zero to begin with, "held" and "moving" could not be told apart.
    ASSERT_GT(speed, 0.0f);
    FirstBossAnimationTrigger& trigger = Trigger(b, "first_meeting_boss");
    // The first line has no translation, so the trigger falls back to the default list.
    EXPECT_EQ(trigger.Lines(), (std::vector<std::string>{"You again!"})) << "the default line";
    EXPECT_FLOAT_EQ(b.agent->speed, 0.0f) << "held until the scene";
    EXPECT_FALSE(marker->IsEnabled()) << "off at every start";

    hero.GetTransform().SetWorldPosition({1.0f, 0.0f, 0.0f});
    world.StepFrames(2);
    ASSERT_TRUE(trigger.IsRunning());
    EXPECT_FALSE(hero.IsPlayerControl());
    struct Step {
        double at; // seconds after the hero walked in
        const char* logged;
    };
    // Each time lies 0.1 s behind its step: the scene acts at about 0, 1, 3 and 5 s.
    const std::vector<Step> steps = {{0.1, "control off"},
                                     {0.1, "camera RegionBossShow at the bubble, \"You again!\""},
                                     {1.1, "LevelUp"},
                                     {3.1, "control back, the meeting is saved"},
                                     {5.1, "the boss moves"}};
    double now = 0.0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.logged);
        // The times count from the hero's entry, so only the difference is stepped: 0.1, 0, 1, 2
        // and 2 s.
        StepSeconds(s.at - now);
        now = s.at;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, s.logged));
        // Three phases: up to 3 s both hero and boss are held, from 3 to 5 s the hero is free and
        // the meeting is saved while the boss still stands, after that both move.
        if (now < 3.0) {
            EXPECT_FALSE(hero.IsPlayerControl());
            EXPECT_FLOAT_EQ(b.agent->speed, 0.0f);
        } else if (now < 5.0) {
            EXPECT_TRUE(hero.IsPlayerControl());
            EXPECT_TRUE(trigger.Data().isShowedAnimation);
            EXPECT_FLOAT_EQ(b.agent->speed, 0.0f) << "2 s more";
        }
    }
    EXPECT_TRUE(animation->IsCanChangeAnimations());
    EXPECT_FLOAT_EQ(b.agent->speed, speed);
    EXPECT_TRUE(marker->IsEnabled());
    EXPECT_FALSE(trigger.Object().IsActiveSelf());
    // Reaches about 13 s, beyond the safety calls at some 4 and 7 s. They still come due after a
    // complete scene, but must find nothing left to do.
    StepSeconds(8.0);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "cut short")) << "no safety call acted";

    // A restart over the same store: the record says shown.
    world.ReopenStore();
    // Out of the box before the new trigger starts, so that its start is checked by itself and not
    // mixed with a hero walking in.
    hero.GetTransform().SetWorldPosition({20.0f, 0.0f, 0.0f});
    // The first run logged "control off" as well, which would spoil the check below.
    log.Clear();
    FirstBossAnimationTrigger& again = Trigger(b, "first_meeting_boss");
    EXPECT_FALSE(again.Object().IsActiveSelf()) << "shown: the trigger goes at its start";
    EXPECT_FLOAT_EQ(b.agent->speed, speed) << "the boss moves from the start";
    EXPECT_FALSE(marker->IsEnabled()) << "a later start leaves the marker off";
    // The hero walks in again; with the trigger gone, nothing may take the control away.
    hero.GetTransform().SetWorldPosition({1.0f, 0.0f, 0.0f});
    StepSeconds(1.0);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "control off"));
    EXPECT_TRUE(hero.IsPlayerControl());
}

TEST_F(FirstMeetingWorld, ASceneCutShortIsFinishedByTheTwoSafetyCalls) {
    engine::LogCapture log;
    PlayerController& hero = Hero({20.0f, 0.0f, 0.0f});
    Boss b = MakeBoss("Boss");
    b.boss->isCanCalculateState = false;
    const float speed = b.agent->speed;
    FirstBossAnimationTrigger& trigger = Trigger(b, "first_meeting_cut");
    hero.GetTransform().SetWorldPosition({1.0f, 0.0f, 0.0f});
    // The cut comes at the worst moment: the hero has no control, the boss is held and its
    // animations are locked, so the safety calls have all three to undo.
    StepSeconds(1.5); // into the LevelUp step: the boss's animations are locked
    ASSERT_TRUE(log.Contains(engine::LogLevel::Info, "LevelUp"));
    // Switching the object off ends the scene's routine, yet the safety calls must still come, so
    // they cannot depend on this object being active.
    trigger.Object().SetActive(false);
    StepSeconds(2.3); // 3.8 s in
    EXPECT_FALSE(hero.IsPlayerControl());
    // 1.5 + 2.3 + 0.4 = 4.2 s. Nothing had happened at 3.8 s, so the first call falls between the
    // two.
    StepSeconds(0.4); // 4.2 s: the first safety call
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "cut short"));
    EXPECT_TRUE(hero.IsPlayerControl());
    EXPECT_TRUE(animation->IsCanChangeAnimations());
    // Read back from the store: a meeting cut short counts as shown and is not played again.
    EXPECT_EQ(SaveLoadSystem::Load<FirstBossAnimationTrigger::SaveData>("first_meeting_cut")
                  .isShowedAnimation,
              true);
    EXPECT_FLOAT_EQ(b.agent->speed, 0.0f);
    // The boss is still held after the first call. 4.2 + 2.6 = 6.8 s and then 7.2 s bracket the
    // second call, which lets it move.
    StepSeconds(2.6); // 6.8 s
    EXPECT_FLOAT_EQ(b.agent->speed, 0.0f);
    StepSeconds(0.4); // 7.2 s: the second
    EXPECT_FLOAT_EQ(b.agent->speed, speed);
    EXPECT_TRUE(marker->IsEnabled());
}

// The line to the last boss on a 40 m floor with a 2 x 6 m block at the middle.
class LastBossLineWorld : public PresentationWorld {
protected:
    void SetUp() override {
        PresentationWorld::SetUp();
        // The world's floor was built without the block: built again with it.
        for (engine::NavMeshSurface* surface : engine::FindAllOfType<engine::NavMeshSurface>()) {
            engine::Destroy(surface->Object());
        }
        // One frame for the old surface to go, so that it does not lie under the new one and lead
        // paths straight through the block.
        world.StepFrames(1);
        // The block has to stand before the floor is made, since the floor takes in the obstacles
        // it finds at that time.
        engine::SceneObject& block = engine::SceneObject::Create("Block");
        block.GetTransform().SetWorldPosition({0.0f, 1.0f, 0.0f});
        auto& box = block.Add<engine::Collider>();
        box.SetShape(engine::ColliderShape::Box);
        // Centred on the origin it covers x from -1 to 1 and z from -3 to 3, so a path from the
        // left to the right side must go round an end.
        box.SetSize({2.0f, 2.0f, 6.0f});
        test_support::MakeNavFloor(40.0f);
        world.StepFrames(1);
    }

    // Keeps the region, the target and the line in the fixture's fields, so the tests can raise
    // the region's event and compare end points.
    LastBossShower& Shower(glm::vec3 targetAt) {
        engine::SceneObject& object = engine::SceneObject::Create("Last Boss Line");
        object.SetActive(false);
        regionObject = &engine::SceneObject::Create("Region");
        regionObject->SetActive(false); // only its event is used
        region = &regionObject->Add<RegionController>();
        auto& line = object.Add<LastBossShower>();
        line.regionController = region;
        target = &engine::SceneObject::Create("Last Boss").GetTransform();
        target->SetWorldPosition(targetAt);
        line.target = target;
        line.renderer = &object.Add<engine::LineView>();
        // Short against the waits of 0.2 s in the tests, so the line has been worked out anew by
        // the time they look.
        line.calculateTimeout = 0.05f;
        object.SetActive(true);
        return line;
    }

    engine::SceneObject* regionObject = nullptr;
    RegionController* region = nullptr;
    engine::Transform* target = nullptr;
};

TEST_F(LastBossLineWorld, TheLineSmoothsTheCornersFollowsTheHeroAndClearsWithinFiveMetres) {
    // The straight way to the target meets the block's left side at about z = 1.8, inside its 3 m
    // half length, so the path has to bend.
    PlayerController& hero = Hero({-10.0f, 0.0f, -4.0f});
    LastBossShower& line = Shower({4.0f, 0.0f, 5.0f});
    std::vector<glm::vec3> corners;
    // The test asks the mesh for the same path itself, so the expected counts follow the real
    // number of corners.
    ASSERT_TRUE(
        engine::NavMesh::CalculatePath(hero.GetPosition(), target->WorldPosition(), corners));
    const std::size_t n = corners.size();
    ASSERT_GE(n, 3u) << "the block makes the path turn";
    struct Case {
        int weight;
        std::size_t points;
    };
    // Each round of smoothing puts a point between neighbours and turns p points into 2p - 1. From
    // n corners that makes 2n - 1 and then 4n - 3; with 3 corners it is 3, 5 and 9.
    for (const Case& c : {Case{0, n}, Case{1, 2 * n - 1}, Case{2, 4 * n - 3}}) {
        SCOPED_TRACE(c.weight);
        line.calculateWeight = c.weight;
        // The counts are read without stepping a frame, so ShowLine must draw its first line
        // before it returns.
        engine::RoutineHandle routine = line.ShowLine();
        EXPECT_EQ(line.VisualPath().size(), c.points);
        EXPECT_EQ(line.renderer->PointCount(), static_cast<int>(c.points));
        // Stopped before the next weight, or the running routine would go on redrawing the same
        // line beside the new one.
        line.StopAllRoutines();
    }
    if (n == 3) {
        EXPECT_EQ(4 * n - 3, 9u) << "3 corners, weight 2: 9 points";
    }
    // Led by the region's event, to `target` whatever transform it carries.
    line.calculateWeight = 2;
    // More than 20 m from the target, so the end of the line shows clearly which of the two was
    // used.
    engine::Transform& elsewhere = engine::SceneObject::Create("Elsewhere").GetTransform();
    elsewhere.SetWorldPosition({-15.0f, 0.0f, 15.0f});
    region->OnShowLastBoss.Raise(elsewhere);
    // `back()` on an empty path is undefined, so the test has to stop here if nothing was drawn.
    ASSERT_FALSE(line.VisualPath().empty());
    EXPECT_LT(glm::length(line.VisualPath().back() - target->WorldPosition()), 0.5f);
    hero.GetTransform().SetWorldPosition({0.0f, 0.0f, 8.0f}); // 5.6 m away: still drawn
    StepSeconds(0.2);
    EXPECT_GT(line.renderer->PointCount(), 0);
    hero.GetTransform().SetWorldPosition({1.5f, 0.0f, 7.0f}); // 3.2 m away
    StepSeconds(0.2);
    EXPECT_EQ(line.renderer->PointCount(), 0) << "cleared within 5 m";
}

TEST_F(LastBossLineWorld, NoPathDrawsNoPoints) {
    PlayerController& hero = Hero({-10.0f, 0.0f, 0.0f});
    LastBossShower& line = Shower({300.0f, 0.0f, 300.0f}); // far off the mesh
    (void)hero;
    line.ShowLine();
    // A failed search must leave both the path and the drawn line empty, not a straight stroke to
    // a place that cannot be reached.
    EXPECT_TRUE(line.VisualPath().empty());
    EXPECT_EQ(line.renderer->PointCount(), 0);
}

// Trophies: boss templates of two locations in the character generator, the region records with
// their killed keys, and cages.
class TrophyWorld : public PresentationWorld {
protected:
    void SetUp() override {
        PresentationWorld::SetUp();
        records = &engine::SceneObject::Create("RegionDataController").Add<RegionDataController>();
        // Registered before the generator and the templates are made, so anything that looks the
        // records up finds them.
        Singleton::AddSingleton(*records);
        world.Store().SetInt(RegionDataController::MigratedKey, 1);
        generator = &engine::SceneObject::Create("CharacterGenerator").Add<CharacterGenerator>();
        Singleton::AddSingleton(*generator);
        // Types 1 and 2 occur in both locations, so a type alone does not name a boss: the
        // template must be looked up by location and type together.
        for (auto [location, types] :
             {std::pair{2, std::vector<int>{1, 2, 3}}, std::pair{3, std::vector<int>{1, 2}}}) {
            CharacterGenerator::LocationBosses entry;
            entry.location = location;
            for (int type : types) {
                const std::string name =
                    "Boss " + std::to_string(location) + "-" + std::to_string(type);
                // The templates stay inactive and serve only to be copied. Their defence helper is
                // added before the start, so the copies carry it too and it has to be removed from
                // them.
                Boss t = MakeBoss(name, {.beforeStart =
                                             [type](Boss& boss) {
                                                 auto& helper =
                                                     boss.root->Add<RegionDefenceBossHelper>();
                                                 // The same for all templates. "Boss 2-1" and "Boss
                                                 // 3-1" therefore share the pair (100, 1), the clash
                                                 // that the trophies must not report.
                                                 helper.regionType = 100;
                                                 // The number that the killed keys of the save refer
                                                 // to.
                                                 helper.drifterType = type;
                                             },
                                         .activate = false});
                entry.bosses.emplace_back(t.boss);
            }
            generator->attackBosses.push_back(entry);
        }
    }

    // Writes the whole region save anew, so a later call replaces the kills of an earlier case.
    // The order of locations and keys is kept, because the cages are filled in that order. It has
    // to run before Trophies.
    void Killed(std::vector<std::pair<int, std::vector<int>>> byLocation) {
        RegionDataController::RegionSaveData all;
        for (auto& [location, keys] : byLocation) {
            RegionDataController::RegionPartData r;
            r.location = location;
            r.type = location * 10;
            r.killedRegionDefenceBosses = keys;
            all.regionDataList.push_back(r);
        }
        SaveLoadSystem::Save(RegionDataController::SaveKey, all);
    }

    BossTrophies& Trophies(int cages) {
        engine::SceneObject& object = engine::SceneObject::Create("Trophies");
        object.SetActive(false);
        auto& trophies = object.Add<BossTrophies>();
        for (int i = 0; i < cages; ++i) {
            engine::Transform& cage =
                engine::SceneObject::Create("Cage " + std::to_string(i)).GetTransform();
            // The cages stand 8 m apart, at x = -20, -12, -4, 4 and 12, so a trophy in the wrong
            // cage is off by metres.
            cage.SetWorldPosition({-20.0f + 8.0f * static_cast<float>(i), 0.0f, 20.0f});
            trophies.cagesPositions.emplace_back(&cage);
        }
        object.SetActive(true);
        StepSeconds(0.2); // starts; the copies start and initialise a frame later
        return trophies;
    }

    RegionDataController* records = nullptr;
    CharacterGenerator* generator = nullptr;
};

TEST_F(TrophyWorld, KilledBossesStandImmuneInTheCagesInRecordOrderWithTheDefenders) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::vector<int>>> killed;
        int cages;
        std::vector<std::string> expected; // in cage order
        std::size_t skipped;
    };
    // The order comes from the records, not from the numbers: the keys {2, 1} put "Boss 3-2"
    // before "Boss 3-1". In the second case key 9 has no template and is skipped, so "Boss 3-2"
    // takes cage 0 and "Boss 2-3" cage 1. In the third, four kills meet three cages and the last
    // one is skipped.
    const std::vector<Case> cases = {
        {"three and two",
         {{2, {1, 2, 3}}, {3, {2, 1}}},
         5,
         {"Boss 2-1", "Boss 2-2", "Boss 2-3", "Boss 3-2", "Boss 3-1"},
         0},
        {"a key without a template takes no cage",
         {{3, {9, 2}}, {2, {3}}},
         5,
         {"Boss 3-2", "Boss 2-3"},
         1},
        {"past the last cage",
         {{2, {1, 2, 3}}, {3, {1}}},
         3,
         {"Boss 2-1", "Boss 2-2", "Boss 2-3"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so the numbers of skipped bosses do not add up.
        engine::LogCapture log;
        Killed(c.killed);
        BossTrophies& trophies = Trophies(c.cages);
        EXPECT_EQ(log.Count(engine::LogLevel::Info, "skipped"), c.skipped);
        // Copies of two locations' bosses with one drifter type share a binding pair: unbound,
        // none of them is a second defender of it.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "a second defence boss"), 0u);
        // The loop below uses one index for names, trophies and cages, so the sizes must agree
        // first.
        ASSERT_EQ(trophies.Trophies().size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            SCOPED_TRACE(i);
            RegionBossControllerBase* copy = trophies.Trophies()[i].Get();
            // The list holds handles that may be empty; the checks below go through this pointer.
            ASSERT_NE(copy, nullptr);
            EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "trophy '" + c.expected[i] +
                                                                 "' in cage " + std::to_string(i)));
            glm::vec3 off =
                copy->GetTransform().WorldPosition() - trophies.cagesPositions[i]->WorldPosition();
            off.y = 0.0f; // the agent stands on the mesh
            EXPECT_NEAR(glm::length(off), 0.0f, 1e-3f);
            EXPECT_TRUE(copy->Inited());
            EXPECT_TRUE(copy->Damagable()->IsGoodMode()) << "immune";
            EXPECT_EQ(copy->Damagable()->BandType(), BossTrophies::trophyBand);
            EXPECT_EQ(copy->Marker()->BandType(), BossTrophies::trophyBand);
            // The band has to be changed in four places: hit points, marker, boss and pattern. One
            // left out would have the trophy seen or striking as its old band.
            EXPECT_EQ(copy->myBandType, BossTrophies::trophyBand);
            ASSERT_NE(copy->bossAttackType.Get(), nullptr);
            EXPECT_EQ(copy->bossAttackType->MyBandType(), BossTrophies::trophyBand)
                << "its pattern strikes with the trophy's band";
            EXPECT_EQ(copy->Object().Find<RegionDefenceBossHelper>(), nullptr)
                << "defends no region";
            EXPECT_EQ(&copy->GetTransform().Root(), &trophies.GetTransform().Root())
                << "in the cages' hierarchy, so it unloads with their location";
            const float hp = copy->Damagable()->CurHPCount();
            // The flag alone is not enough: a real hit without a killer must leave the hit points
            // as they were.
            copy->Damagable()->Damage(nullptr, 50.0f, false);
            EXPECT_FLOAT_EQ(copy->Damagable()->CurHPCount(), hp);
        }
        for (const auto& copy : trophies.Trophies()) {
            if (copy.Get() != nullptr) {
                // The area is destroyed separately and first, since it is reached through the copy
                // and need not hang below it.
                engine::Destroy(copy->bossArea->Object());
                engine::Destroy(copy->Object());
            }
        }
        engine::Destroy(trophies.Object());
        // Lets the destruction take effect, so the next case starts with empty cages. The
        // templates and the generator stay for all cases.
        world.StepFrames(1);
    }
}

} // namespace
} // namespace boss_tests
