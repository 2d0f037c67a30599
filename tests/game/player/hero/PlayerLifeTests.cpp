// The hero's hits, regeneration, death and respawn, and the switch between player and scripted
// control with the area lists it feeds.

#include "tests/support/game/HeroWorld.h"

#include "engine/haptics/Haptics.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/player/states/PlayerStates.h"
#include "game/regions/bosses/RegionBossControllerBase.h"
#include "sdk/Analytics.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace game_tests {
namespace {

using Emotion = PlayerIconEmotionController::EmotionType;

// The analytics death reports so far: (kill type, enemy name).
std::vector<std::pair<std::string, std::string>> DeathReports() {
    // Keeps the calls whose parameters are a JSON array starting with "death", taking the kill
    // type from element 1 and the enemy name from element 5. Such an array must therefore have at
    // least six elements, with strings in those two places. Calls pile up until ClearAnalytics, so
    // a test with several deaths clears them between cases.
    std::vector<std::pair<std::string, std::string>> out;
    for (const sdk::AnalyticsCall& call : sdk::AnalyticsCalls()) {
        const nlohmann::json parameters = nlohmann::json::parse(call.parameters);
        if (parameters.is_array() && !parameters.empty() && parameters[0] == "death") {
            out.emplace_back(parameters[1].get<std::string>(), parameters[5].get<std::string>());
        }
    }
    return out;
}

class HeroLife : public ::testing::Test {
protected:
    // The hero is placed before analytics start. The haptics log is static, so it is emptied here
    // to keep impulses from earlier play out of the counts.
    void SetUp() override {
        w.StartAndPlace();
        w.world.StartAnalytics();
        engine::Haptics::Clear();
    }
    // Applies to each test of this fixture, so a test that provokes an error log fails here even
    // when its own checks pass.
    void TearDown() override {
        EXPECT_EQ(w.world.log.Count(engine::LogLevel::Error), 0u) << "the hero logged no error";
    }
    // The moments of one death sequence, in game time.
    struct Sequence {
        // -1 means the moment has not been seen. Follow relies on it to keep the first covered and
        // cleared times.
        double died = -1, covered = -1, respawned = -1, cleared = -1;
        glm::vec3 respawnAt{0.0f};
    };
    // Steps frame by frame for the given time and notes when each stage is reached. It subscribes
    // on entry, so a death raised before the call is missed: it suits a fall, which is found
    // later, but not a killing hit, which raises its death inside Damage.
    Sequence Follow(double seconds) {
        Sequence s;
        auto death = w.Hero().OnDeath.SubscribeScoped([&] { s.died = w.Now(); });
        auto respawn = w.Hero().OnRespawn.SubscribeScoped([&] {
            s.respawned = w.Now();
            s.respawnAt = w.Hero().GetPosition();
        });
        const double end = w.Now() + seconds;
        while (w.Now() < end) {
            w.world.StepFrames(1);
            if (s.covered < 0 && w.cover->Alpha() >= 1.0f) {
                s.covered = w.Now();
            }
            // The cover is also at alpha 0 before its fade begins, so a clear cover counts only
            // once the respawn has been seen.
            if (s.respawned >= 0 && s.cleared < 0 && w.cover->Alpha() <= 0.0f) {
                s.cleared = w.Now();
            }
        }
        return s;
    }
    // A bare object with a name. The components a test adds to it decide what kind of killer it
    // is.
    engine::SceneObject& Killer(const char* name) { return engine::SceneObject::Create(name); }

    HeroWorld w;
};

TEST_F(HeroLife, FallingBelowMinusThreeDiesFadesAndRespawnsAboveTheNearestPointWithFullHealth) {
    // Leaves the hero at 60 of 100, so full health at the end has to come from the respawn.
    // Healing waits 5 s after a hit and adds a point each tenth of a second, too slow to fill the
    // gap in this test.
    w.rig->hitPoints->Damage(40.0f, false);
    // Off the edge of the ground (it spans -5 to 25 along x).
    w.Hero().TeleportPlayer({-8.0f, 0.0f, 0.0f});
    // Five seconds leave room for the fall, up to a second until the next fall check, and the 2 s
    // from death to a clear cover.
    const Sequence s = Follow(5.0);
    ASSERT_GE(s.died, 0.0) << "the fall check found the hero below -3";
    // Counted from the death, the cover is full at 1.0 s, the respawn comes at 1.5 s and the cover
    // is clear again at 2.0 s.
    EXPECT_NEAR(s.covered - s.died, 1.0, 0.05) << "0.5 s, then a 0.5 s fade to cover";
    EXPECT_NEAR(s.respawned - s.died, 1.5, 0.05) << "1 s under cover";
    EXPECT_NEAR(s.cleared - s.respawned, 0.5, 0.05) << "then a 0.5 s fade out";
    EXPECT_LT(glm::distance(s.respawnAt, glm::vec3(0.0f, 1.0f, 0.0f)), 1e-3f)
        << "1 m above tile 201's point";
    EXPECT_TRUE(w.Hero().IsPlayerControl());
    EXPECT_FALSE(w.Hero().IsDeathProcess());
    EXPECT_FALSE(w.rig->ragdoll->IsRagdollOn());
    EXPECT_EQ(w.rig->hitPoints->CurHPCount(), w.rig->hitPoints->MaxHP());
    EXPECT_EQ(w.camera->CurStateKey(), CameraStates::PlayerFollow);
    EXPECT_FALSE(w.cover->BlocksTouches()) << "the cleared fade lets touches through";
    EXPECT_TRUE(DeathReports().empty()) << "falls are not reported";
}

// The fall check looks once a second, not every frame: a hero dropped below the fall height dies
// at the check's next look, the first whole second after an earlier look that is not before the
// drop. The first death marks a look; each later drop comes at another fraction of a second
// after one, and a period of half a second, one and a half or two would kill at another time.
TEST_F(HeroLife, TheFallCheckLooksOnceASecond) {
    constexpr double Period = 1.0;
    constexpr double Frame = 1.0 / 60.0;
    std::vector<double> deaths;
    auto death = w.Hero().OnDeath.SubscribeScoped([&] { deaths.push_back(w.Now()); });
    // Far below the ground and off its edge (it spans -5 to 25 along x): no landing stops it.
    const glm::vec3 below{-8.0f, -20.0f, 0.0f};

    w.Hero().TeleportPlayer(below);
    const double firstDrop = w.Now();
    ASSERT_TRUE(w.StepUntil([&] { return !deaths.empty(); }, Period + 0.1));
    // The phase of the check is unknown at the first drop, so only an upper bound can be tested.
    // This death then fixes the phase for the cases below.
    EXPECT_LE(deaths[0] - firstDrop, Period + Frame) << "found at the first look after the drop";

    struct Case {
        double dropAfterLastDeath; // the respawn comes 1.5 s after the death
        double deathAfterLastDeath;
    };
    // Looks fall on whole seconds after the last death, so a drop at 2.1 s is found at 3.0 s and
    // one at 1.6 s at 2.0 s. A half-second period would kill the first at 2.5 s, a two-second one
    // at 4.0 s, and a period of one and a half would kill the second at 3.0 s. The drops come
    // later than 1.5 s, when the hero has respawned.
    const std::vector<Case> cases = {{2.1, 3.0}, {1.6, 2.0}, {2.9, 3.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dropAfterLastDeath);
        // Each case measures from the death before it, so small timing errors do not add up over
        // the cases.
        const double last = deaths.back();
        const std::size_t count = deaths.size();
        ASSERT_TRUE(w.StepUntil([&] { return w.Now() >= last + c.dropAfterLastDeath; }, 3.5));
        ASSERT_FALSE(w.Hero().IsDeathProcess()) << "respawned before the drop";
        w.Hero().TeleportPlayer(below);
        ASSERT_TRUE(w.StepUntil([&] { return deaths.size() > count; }, 2.0 * Period + 0.1));
        // Three frames are 0.05 s, half of the shortest gap between a drop and its expected death,
        // the 0.1 s from 2.9 to 3.0.
        EXPECT_NEAR(deaths.back() - last, c.deathAfterLastDeath, 3.0 * Frame);
    }
}

TEST_F(HeroLife, DuringTheSequenceTheHeroIsARagdollUnderScriptedControl) {
    // More than the hero's full health. The checks follow without a step in between, so the whole
    // change to a ragdoll must happen inside this call.
    w.rig->hitPoints->Damage(1000.0f, false);
    EXPECT_TRUE(w.Hero().IsDeathProcess());
    EXPECT_TRUE(w.rig->ragdoll->IsRagdollOn());
    EXPECT_FALSE(w.Hero().IsPlayerControl());
    EXPECT_FALSE(w.rig->marker->IsWork()) << "nobody treats the body as present";
    EXPECT_FALSE(w.rig->mover->IsEnabled());
    ASSERT_FALSE(engine::Haptics::Played().empty());
    // Only the last impulse is checked, as the hit itself may be felt before the death.
    EXPECT_EQ(engine::Haptics::Played().back().impulse, engine::HapticImpulse::Failure);
}

// Hits on the body raise the death events again; they must not hold off the respawn nor report
// the death twice.
TEST_F(HeroLife, HitsOnTheDeadHeroNeitherRestartTheSequenceNorReportAgain) {
    engine::SceneObject& rat = Killer("Rat");
    // This component makes the killer an ordinary enemy, reported as "Usual" with an empty name.
    rat.Add<AICharacterController>();
    w.rig->hitPoints->Damage(&rat, 1000.0f, false);
    const double died = w.Now();
    double respawned = -1.0;
    auto respawn = w.Hero().OnRespawn.SubscribeScoped([&] { respawned = w.Now(); });
    // The time limit ends the loop if the respawn is put off for good. The time then stays at -1
    // and the check below fails.
    while (respawned < 0 && w.Now() < died + 3.0) {
        // One hit a frame for about 1.5 s. If a hit restarted the sequence, the respawn would
        // never come while the hits went on.
        w.rig->hitPoints->Damage(&rat, 10.0f, false);
        w.world.StepFrames(1);
    }
    EXPECT_NEAR(respawned - died, 1.5, 0.05) << "the first death's sequence ran through";
    EXPECT_EQ(DeathReports(), (std::vector<std::pair<std::string, std::string>>{{"Usual", ""}}));
    const auto failures = std::count_if(
        engine::Haptics::Played().begin(), engine::Haptics::Played().end(),
        [](const engine::PlayedHaptic& h) { return h.impulse == engine::HapticImpulse::Failure; });
    EXPECT_GT(failures, 10) << "each death report on the body is still felt";
}

TEST_F(HeroLife, TheDeathReportNamesTheKindOfKiller) {
    struct Case {
        const char* name;
        bool enemy, boss, label;
        std::vector<std::pair<std::string, std::string>> reports;
    };
    // The case names are more than labels: the branch that puts the label on the boss itself looks
    // for "itself" in the name, so rewording that case would drop its setup without an error.
    const std::vector<Case> cases = {
        {"an enemy", true, false, false, {{"Usual", ""}}},
        {"a boss with its label", false, true, true, {{"Boss", "Big Rat"}}},
        {"a boss without a label", false, true, false, {{"Boss", ""}}},
        {"a boss whose label is on itself", false, true, false, {{"Boss", ""}}},
        {"a killer that is neither", false, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the reports of earlier cases, so each comparison sees one death at most.
        sdk::ClearAnalytics();
        engine::SceneObject& killer = Killer(c.name);
        if (c.enemy) {
            killer.Add<AICharacterController>();
        }
        if (c.boss) {
            killer.Add<RegionBossControllerBase>();
        }
        if (c.label) {
            // Parented to the killer, because the name is taken from a label among its children.
            engine::SceneObject& label =
                engine::SceneObject::Create("Name", &killer.GetTransform());
            label.Add<engine::TextLabel>().SetText("Big Rat");
            label.Add<RegionBossTextHelper>();
        } else if (c.boss && std::string(c.name).find("itself") != std::string::npos) {
            // Not among its children: no name.
            killer.Add<engine::TextLabel>().SetText("On Itself");
            killer.Add<RegionBossTextHelper>();
        }
        w.rig->hitPoints->Damage(&killer, 1000.0f, false);
        EXPECT_EQ(DeathReports(), c.reports);
        // Waits for the respawn, since a hit during a running sequence reports no death and the
        // next case would find nothing.
        ASSERT_TRUE(w.StepUntil([&] { return !w.Hero().IsDeathProcess(); }, 3.0));
    }
    sdk::ClearAnalytics();
    // Uses the overload without a killer, so there is nobody to name and no report is made.
    w.rig->hitPoints->Damage(1000.0f, false);
    EXPECT_TRUE(DeathReports().empty()) << "a death without a killer";
}

TEST_F(HeroLife, AHitFeelsShowsTheDamagedIconForHalfASecondAndIsAnnounced) {
    int announced = 0;
    auto damage = w.Hero().OnDamage.SubscribeScoped([&] { ++announced; });
    w.rig->hitPoints->Damage(5.0f, false);
    EXPECT_EQ(announced, 1);
    // Checked before indexing, and it also shows that one hit gives exactly one impulse.
    ASSERT_EQ(engine::Haptics::Played().size(), 1u);
    EXPECT_EQ(engine::Haptics::Played()[0].impulse, engine::HapticImpulse::Medium);
    EXPECT_EQ(w.icon->CurrentEmotion(), Emotion::Damaged);
    w.world.StepSeconds(0.3);
    w.rig->hitPoints->Damage(5.0f, false);
    // 0.7 s after the first hit but 0.4 s after the second, so the icon would be back to Default
    // by now if the first timer had survived.
    w.world.StepSeconds(0.4);
    EXPECT_EQ(w.icon->CurrentEmotion(), Emotion::Damaged) << "the second hit's timer replaced it";
    w.world.StepSeconds(0.15);
    EXPECT_EQ(w.icon->CurrentEmotion(), Emotion::Default);
}

TEST_F(HeroLife, HealingStartsFiveSecondsAfterTheLastHitAtOnePointATenthOfASecond) {
    Damagable& hp = *w.rig->hitPoints;
    // Health goes from 100 to 70, and the second hit takes it to 60. The 3 s between them are too
    // short for healing to begin.
    hp.Damage(30.0f, false);
    w.world.StepSeconds(3.0);
    hp.Damage(10.0f, false);
    ASSERT_EQ(hp.CurHPCount(), 60.0f);
    // 7.9 s after the first hit and 4.9 s after the second. A delay counted from the first hit
    // would have begun healing long before.
    w.world.StepSeconds(4.9);
    EXPECT_EQ(hp.CurHPCount(), 60.0f) << "the second hit postponed healing by a full 5 s";
    // At 5.05 s the first point is in. The range up to 62 allows for one more tick near the
    // boundary.
    w.world.StepSeconds(0.15);
    EXPECT_GE(hp.CurHPCount(), 61.0f);
    EXPECT_LE(hp.CurHPCount(), 62.0f);
    w.world.StepSeconds(1.0);
    EXPECT_NEAR(hp.CurHPCount(), 71.0f, 1.0f) << "about ten points a second";
    // Five more seconds would add about 50 points to 71. Stopping at exactly the maximum shows the
    // limit holds.
    w.world.StepSeconds(5.0);
    EXPECT_EQ(hp.CurHPCount(), hp.MaxHP()) << "healed to full, never beyond";
}

TEST_F(HeroLife, ScriptedControlStopsTheHeroAndPlayerControlRestartsItsStatesAtTheRunState) {
    std::vector<bool> announced;
    auto control =
        w.Hero().OnPlayerHasControl.SubscribeScoped([&](bool on) { announced.push_back(on); });
    // Gives the state driver time to start its state before the state is looked up.
    w.world.StepFrames(2);
    auto* run = dynamic_cast<PlayerRunState*>(w.rig->states->CurState());
    ASSERT_NE(run, nullptr) << "the hero's one state runs";
    // Kept to compare after control returns: a restarted state would have a higher count.
    const int starts = run->StartCount();

    // False hands the hero to scripts and true hands it back to the player. The call switches
    // movement, marker, state driver and collider together but leaves the areas alone.
    w.Hero().PlayerAIControll(false);
    EXPECT_FALSE(w.rig->move->IsWork());
    EXPECT_FALSE(w.rig->marker->IsWork());
    EXPECT_FALSE(w.rig->states->IsWork());
    EXPECT_FALSE(w.rig->mover->IsEnabled());
    EXPECT_TRUE(w.rig->itemArea->isWork) << "the areas go on reporting";

    w.Hero().PlayerAIControll(true);
    EXPECT_TRUE(w.rig->move->IsWork());
    EXPECT_TRUE(w.rig->marker->IsWork());
    EXPECT_TRUE(w.rig->states->IsWork());
    EXPECT_TRUE(w.rig->mover->IsEnabled());
    EXPECT_EQ(run->StartCount(), starts) << "the run state already ran: it goes on unchanged";
    // One announcement for each switch, in order, carrying the new value.
    EXPECT_EQ(announced, (std::vector<bool>{false, true}));

    // The areas have a switch of their own, and it turns off the item, melee and range areas
    // together.
    w.Hero().ControllAreas(false);
    EXPECT_FALSE(w.rig->itemArea->isWork);
    EXPECT_FALSE(w.rig->body.melee->isWork);
    EXPECT_FALSE(w.rig->body.range->isWork);
}

TEST_F(HeroLife, AMarkerIsListedOnceAndTheHerosOwnMarkerNever) {
    engine::SceneObject& can = engine::SceneObject::Create("Can");
    ItemInteractableObjectMarker& item = can.Add<ItemInteractableObjectMarker>();
    // The area events are raised by hand, so the lists are tested without moving anything into an
    // area. The second raise with the same marker must not add a second entry.
    w.rig->itemArea->OnObjectAdd.Raise(item);
    w.rig->itemArea->OnObjectAdd.Raise(item);
    w.rig->itemArea->OnObjectAdd.Raise(*w.rig->marker);
    w.rig->body.melee->OnObjectAdd.Raise(*w.rig->marker);
    ASSERT_EQ(w.Hero().ItemsAreaObjects().size(), 1u);
    EXPECT_EQ(w.Hero().ItemsAreaObjects()[0].Get(), &item);
    EXPECT_TRUE(w.Hero().MelleeAreaObjects().empty());
    EXPECT_TRUE(w.Hero().RangeAreaObjects().empty());
    // Removing a marker that was never listed must leave the other entry in place.
    w.rig->itemArea->OnObjectRemove.Raise(*w.rig->marker);
    EXPECT_EQ(w.Hero().ItemsAreaObjects().size(), 1u);
    w.rig->itemArea->OnObjectRemove.Raise(item);
    EXPECT_TRUE(w.Hero().ItemsAreaObjects().empty());
}

TEST_F(HeroLife, ARangedWeaponShiftsTheCameraByItsOffsetOverASecondAndMeleeShiftsItBack) {
    CharactersWeaponController& weapons = *w.rig->body.weapons;
    const RangeWeaponStats* pistol = weapons.CurRangeWeapon();
    ASSERT_NE(pistol, nullptr);
    // With a zero offset the later comparisons would show nothing about the shift.
    ASSERT_NE(pistol->CameraOffset(), glm::vec3(0.0f)) << "the demo pistol shifts the view";
    weapons.TakeRangeWeapon();
    // Half way through the one-second shift. Only the lengths are compared, so the check does not
    // depend on the easing.
    w.world.StepSeconds(0.5);
    const glm::vec3 halfway = w.camera->RangeWeaponCameraOffset();
    EXPECT_GT(glm::length(halfway), 0.0f);
    EXPECT_LT(glm::length(halfway), glm::length(pistol->CameraOffset()));
    // Brings the total to 1.05 s, just past the end of the shift.
    w.world.StepSeconds(0.55);
    EXPECT_LT(glm::distance(w.camera->RangeWeaponCameraOffset(), pistol->CameraOffset()), 1e-4f);
    weapons.TakeMelleeWeapon();
    w.world.StepSeconds(1.05);
    EXPECT_LT(glm::length(w.camera->RangeWeaponCameraOffset()), 1e-4f);
}

TEST_F(HeroLife, AKillingHitRunsTheSameSequenceAndAFallDuringItStartsNoOther) {
    int deaths = 0;
    double died = -1.0, covered = -1.0, respawned = -1.0, cleared = -1.0;
    // Subscribed before the hit, because the death is raised inside Damage. The counter shows
    // whether a second death follows.
    auto death = w.Hero().OnDeath.SubscribeScoped([&] {
        ++deaths;
        died = w.Now();
    });
    auto respawn = w.Hero().OnRespawn.SubscribeScoped([&] { respawned = w.Now(); });
    w.rig->hitPoints->Damage(1000.0f, false);
    // Well inside the sequence, before the cover starts to fade in at 0.5 s.
    w.world.StepSeconds(0.2);
    // The body drops below the fall height while the sequence runs.
    w.rig->body.root->GetTransform().SetWorldPosition({0.0f, -10.0f, 0.0f});
    // Four seconds take in several of the once-a-second fall checks, both during the sequence and
    // after it.
    const double end = w.Now() + 4.0;
    while (w.Now() < end) {
        w.world.StepFrames(1);
        if (covered < 0 && w.cover->Alpha() >= 1.0f) {
            covered = w.Now();
        }
        if (respawned >= 0 && cleared < 0 && w.cover->Alpha() <= 0.0f) {
            cleared = w.Now();
        }
    }
    EXPECT_EQ(deaths, 1) << "the fall check leaves a running sequence alone";
    // A second death would overwrite the stored time, so these intervals also show that the timing
    // still runs from the first.
    EXPECT_NEAR(covered - died, 1.0, 0.05);
    EXPECT_NEAR(respawned - died, 1.5, 0.05);
    EXPECT_NEAR(cleared - respawned, 0.5, 0.05);
    EXPECT_GT(w.Hero().GetPosition().y, -1.0f) << "back on the ground";
}

TEST_F(HeroLife, TheAreaRefreshDropsMarkersNoLongerInsideAndGone) {
    engine::SceneObject& far = engine::SceneObject::Create("Far Can");
    far.GetTransform().SetWorldPosition({4.0f, 0.0f, 0.0f});
    ItemInteractableObjectMarker& away = far.Add<ItemInteractableObjectMarker>();
    // The marker's check point is its own transform, 4 m along x, which lies outside the item
    // area.
    away.objectCheckPoints = {engine::Ref<engine::Transform>(&far.GetTransform())};
    engine::SceneObject& gone = engine::SceneObject::Create("Gone Can");
    ItemInteractableObjectMarker& goneMarker = gone.Add<ItemInteractableObjectMarker>();
    w.rig->itemArea->OnObjectAdd.Raise(away);
    w.rig->itemArea->OnObjectAdd.Raise(goneMarker);
    ASSERT_EQ(w.Hero().ItemsAreaObjects().size(), 2u);
    // The list still holds a reference to this marker when the refresh comes, so the refresh must
    // cope with an object that no longer exists.
    engine::Destroy(gone);
    w.world.StepFrames(1);
    // The lists are cleaned inside the call, while the area objects are switched off and come back
    // on with the next frame. The last check shows that their return lists neither marker again.
    w.Hero().UpdateAreas();
    EXPECT_TRUE(w.Hero().ItemsAreaObjects().empty())
        << "a marker outside the area and a destroyed one leave the list at once";
    EXPECT_FALSE(w.rig->itemArea->Object().IsActiveSelf()) << "the areas wait a frame";
    w.world.StepFrames(1);
    EXPECT_TRUE(w.rig->itemArea->Object().IsActiveSelf());
    EXPECT_TRUE(w.Hero().ItemsAreaObjects().empty());
}

// The new-weapon show: the hero's states are forced to the new-weapon state and held for 2 s,
// and the show's end is called 2 s of real time later. (Whether that state can start is the
// state's own business.)
TEST(HeroNewWeapon, TheShowHoldsTheNewWeaponStateAndEndsTwoSecondsLater) {
    // Builds its own world instead of using the fixture, because the possible states have to be
    // replaced between Start and the end of loading.
    HeroWorld w;
    w.Start();
    w.rig->states->possibleStates = {{StatesEnum::NewWeapon, false}, {StatesEnum::Idle, true}};
    ASSERT_TRUE(w.world.StepUntilLoaded());
    ASSERT_TRUE(w.StepUntil([&] { return w.Hero().TeleportedOnce(); }, 3.0));
    double ended = -1.0;
    const double started = w.Now();
    w.rig->body.weapons->NewMelleeWeaponAnimation([&] { ended = w.Now(); });
    // A driver that is held answers false here. Asking again at 1.9 s and at 2.05 s brackets the
    // release.
    EXPECT_FALSE(w.rig->states->UpdateTargetStateAvailable()) << "held";
    w.world.StepSeconds(1.9);
    // A negative value means the end callback has not been called yet.
    EXPECT_LT(ended, 0.0);
    EXPECT_FALSE(w.rig->states->UpdateTargetStateAvailable());
    w.world.StepSeconds(0.15);
    EXPECT_NEAR(ended - started, 2.0, 0.02);
    EXPECT_TRUE(w.rig->states->UpdateTargetStateAvailable()) << "the hold is over";
}

} // namespace
} // namespace game_tests
