// The region boss: its scaled stats, the area set and its refresh, the target choice, approach,
// attack and the way home, regeneration, death and respawn.

#include "tests/game/regions/BossWorld.h"

#include "engine/animation/Animator.h"
#include "engine/content/ContentFolder.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/RegisterGame.h"
#include "game/player/animation/AnimCatcher.h"
#include "game/player/animation/CharacterAnimationController.h"

#include <glm/geometric.hpp>

#include <utility>

namespace boss_tests {
namespace {

// Distance on the ground plane. Height is dropped because the agent puts the boss on the surface
// of the mesh, so a small difference in y must not fail a position check. For example (3, 5, 4)
// and the origin are 5 apart here.
float Flat(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec3(a.x - b.x, 0.0f, a.z - b.z));
}

// Each row sets the two remote factors and the two flags that let the boss use them. With both
// flags on, 300 hp times 2 gives 600 and 10 damage times 3 gives 30. The floor of 1 belongs to
// scaling: 300 times -4 becomes 1 and 1 times 0.5 becomes 1, while an unscaled 0.5 stays 0.5.
TEST_F(BossWorld, StatsAreAPrivateCopyScaledByTheRemoteBossFactorsNeverBelowOne) {
    struct Case {
        float hpCoef, attackCoef;
        bool remoteHp, remoteAttack;
        float hp, damage;
        float expectedHp, expectedDamage;
    };
    const std::vector<Case> cases = {
        {2.0f, 3.0f, true, true, 300.0f, 10.0f, 600.0f, 30.0f},
        {2.0f, 3.0f, false, true, 300.0f, 10.0f, 300.0f, 30.0f},
        {2.0f, 3.0f, true, false, 300.0f, 10.0f, 600.0f, 10.0f},
        {0.0f, 0.0f, true, true, 300.0f, 10.0f, 1.0f, 1.0f},
        {-4.0f, -1.0f, true, true, 300.0f, 10.0f, 1.0f, 1.0f},
        {0.5f, 0.5f, true, true, 1.0f, 1.0f, 1.0f, 1.0f},
        {0.5f, 0.5f, false, false, 0.5f, 0.25f, 0.5f, 0.25f}, // unscaled stats are kept as set
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i);
        // Both factors must be in place before MakeBoss, because the stats are expected to be
        // scaled already when it returns.
        factors->bossHpCoef = c.hpCoef;
        factors->bossAttackCoef = c.attackCoef;
        Boss b = MakeBoss("Boss " + std::to_string(i++), {.at = {0.0f, 0.0f, -20.0f},
                                                          .hp = c.hp,
                                                          .damage = c.damage,
                                                          .attackRadius = 3.0f,
                                                          .remoteHp = c.remoteHp,
                                                          .remoteAttack = c.remoteAttack});
        RegionBossCharacterStats* stats = b.boss->Stats();
        ASSERT_NE(stats, nullptr);
        EXPECT_NE(stats, b.asset.get()) << "the shared asset is never changed";
        EXPECT_FLOAT_EQ(stats->hp, c.expectedHp);
        EXPECT_FLOAT_EQ(stats->damage, c.expectedDamage);
        EXPECT_FLOAT_EQ(b.hp->MaxHP(), c.expectedHp);
        EXPECT_FLOAT_EQ(b.hp->CurHPCount(), c.expectedHp);
        // The radius of 3 becomes 9 in the boss's own copy, and the asset must still say 3 further
        // down. Squaring the shared asset instead would hand the next boss made from it a radius
        // of 81.
        EXPECT_FLOAT_EQ(stats->attackRadius, 9.0f) << "held squared";
        EXPECT_FLOAT_EQ(b.asset->hp, c.hp);
        EXPECT_FLOAT_EQ(b.asset->attackRadius, 3.0f);
        // The speed is 4 in every row although the factors change, so neither factor touches
        // movement.
        EXPECT_FLOAT_EQ(b.agent->speed, 4.0f);
        EXPECT_EQ(b.attack->inits, 1);
        // The attack pattern has to see the scaled damage too; otherwise the boss would report 30
        // and strike for 10.
        EXPECT_FLOAT_EQ(b.attack->Stats()->damage, c.expectedDamage) << "the pattern's stats";
        // Every row puts its boss at the same spot, so the previous one must be gone before the
        // next is made.
        Remove(b);
    }
}

// Two things are settled at start: the area stops being a child of the boss, so it stays put while
// the boss walks, and a separate object marks the place the boss returns to when it has no target.
TEST_F(BossWorld, StartingDetachesTheAreaAndLeavesAHomePointWhereTheBossStood) {
    Boss b = MakeBoss("Boss", {.at = {3.0f, 0.0f, 4.0f}});
    b.boss->NavMeshControll(false);
    EXPECT_EQ(b.area->GetTransform().Parent(), nullptr);
    EXPECT_LT(Flat(b.area->GetTransform().WorldPosition(), {3.0f, 0.0f, 4.0f}), 1e-5f);
    ASSERT_NE(b.boss->homePoint.Get(), nullptr);
    EXPECT_EQ(b.boss->homePoint->Object().Name(), "BossHomePoint");
    // Where the boss stood when it started (its agent had put it on the mesh's surface).
    EXPECT_EQ(b.boss->homePoint->WorldPosition(), b.root->GetTransform().WorldPosition());
    // The band is handed on to the health and to the marker, and the target choice tells friend
    // from foe by the marker's band.
    EXPECT_EQ(b.hp->BandType(), BossBand);
    EXPECT_EQ(b.marker->BandType(), BossBand);
    EXPECT_EQ(b.hp->Owner(), b.boss);
}

TEST_F(BossWorld, TheHomePointAndTheDetachedAreaGoWithTheBoss) {
    // Counter-attack leaders are made and removed again and again; what they left behind would
    // pile up (the home point is made in the active scene, not in the boss's location).
    Boss b = MakeBoss("Leader");
    // These references turn null when their objects are destroyed, which is what the test reads
    // afterwards. They are taken before the destruction because the boss, which leads to both, is
    // gone by then.
    engine::Ref<engine::Transform> home = b.boss->homePoint;
    engine::Ref<InteractableAreaHelper> area(b.area);
    ASSERT_NE(home.Get(), nullptr);

    engine::Destroy(*b.root);
    world.StepFrames(1);

    EXPECT_EQ(home.Get(), nullptr);
    EXPECT_EQ(area.Get(), nullptr);
}

TEST_F(BossWorld, TheAreaSetHoldsOtherCharacterMarkersOnceAndDropsLeaversOfAnyKind) {
    Boss b = MakeBoss("Boss");
    b.boss->NavMeshControll(false); // no choices: only the bookkeeping is watched
    auto& hero = Other("Hero", HeroBand, {2.0f, 0.0f, 0.0f});
    engine::SceneObject& prop = engine::SceneObject::Create("Prop");
    prop.GetTransform().SetWorldPosition({-2.0f, 0.0f, 0.0f});
    // The prop gets a body and a trigger collider like something the area can notice. Its marker
    // is no character's, though, so the set is expected to hold one entry, the hero.
    prop.Add<engine::Rigidbody>().SetKinematic(true);
    prop.Add<engine::Collider>().SetTrigger(true);
    auto& propMarker = prop.Add<ItemInteractableObjectMarker>();
    world.StepFrames(2);
    EXPECT_EQ(b.boss->bossAreaObjects.size(), 1u);
    EXPECT_TRUE(Contains(b.boss->bossAreaObjects, hero));
    EXPECT_FALSE(Contains(b.boss->bossAreaObjects, *b.marker)) << "never its own marker";

    // The area's reports are not counted: a second report of a held marker changes nothing.
    b.area->OnObjectAdd.Raise(hero);
    EXPECT_EQ(b.boss->bossAreaObjects.size(), 1u);

    // Earlier entries may have raised this flag, so it is lowered first. Seeing it raised
    // afterwards then proves that the removal did it, even though the prop was not in the set.
    b.boss->isNeedCalculateAction = false;
    b.area->OnObjectRemove.Raise(propMarker);
    EXPECT_TRUE(b.boss->isNeedCalculateAction) << "any leaver asks for a choice";
    // Walking out is reported by the area itself, so two frames are enough here and no refresh has
    // to be waited for. Markers that are destroyed or switched off inside take the slower way
    // tested below.
    hero.GetTransform().SetWorldPosition({30.0f, 0.0f, 0.0f});
    world.StepFrames(2);
    EXPECT_TRUE(b.boss->bossAreaObjects.empty());
}

TEST_F(BossWorld, TheRefreshDropsVanishedMarkersButAsksForAChoiceOnlyWhenTwoOrMoreWentAtOnce) {
    // Every marker the area reports again after its frame off asks for a choice as well, so
    // the count alone decides only when nobody is left inside: the boss stands outside its
    // area here (the area stays where it was placed).
    struct Case {
        // How many markers stand in the area, and how many of them are destroyed before the
        // refresh. In the last row one of two goes, which alone would not ask for a choice, but
        // the one that stays is reported again and does.
        int placed;
        int vanishing;
        bool asksForChoice;
    };
    const std::vector<Case> cases = {
        {0, 0, false}, {1, 1, false}, {2, 2, true}, {3, 3, true}, {2, 1, true} // one reported again
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.placed << " placed, " << c.vanishing << " vanishing");
        Boss b = MakeBoss("Boss " + std::to_string(n));
        b.boss->NavMeshControll(false);
        // With the boss inside, its own marker could be reported when the area comes back on, and
        // the rows that expect no request would not test the count alone.
        b.root->GetTransform().SetWorldPosition({25.0f, 0.0f, 25.0f});
        std::vector<CharacterInteractableObjectMarker*> others;
        for (int i = 0; i < c.placed; ++i) {
            // The markers stand in a row at x = -3, -1 and 1, apart from each other and all inside
            // the area.
            others.push_back(&Other("Other " + std::to_string(n) + "_" + std::to_string(i),
                                    HeroBand, {-3.0f + 2.0f * static_cast<float>(i), 0.0f, 2.0f}));
        }
        world.StepFrames(2);
        ASSERT_EQ(b.boss->bossAreaObjects.size(), static_cast<std::size_t>(c.placed));
        // Destroyed inside: the physics layer reports no exit, only the refresh notices.
        for (int i = 0; i < c.vanishing; ++i) {
            engine::Destroy(others[static_cast<std::size_t>(i)]->Object());
        }
        // One frame lets the destruction take effect but is far too short for a refresh, so the
        // set still holds the old count.
        world.StepFrames(1);
        // The markers' arrival asked for a choice as well. Lowering the flag here leaves the
        // refresh as the one source of a new request.
        b.boss->isNeedCalculateAction = false;
        ASSERT_EQ(b.boss->bossAreaObjects.size(), static_cast<std::size_t>(c.placed))
            << "not noticed before the refresh";
        // Long enough for one refresh to run and for the area to be switched on again after its
        // frame off.
        StepSeconds(1.1);
        EXPECT_EQ(b.boss->bossAreaObjects.size(), static_cast<std::size_t>(c.placed - c.vanishing));
        EXPECT_EQ(b.boss->isNeedCalculateAction, c.asksForChoice);
        EXPECT_TRUE(b.area->Object().IsActiveSelf()) << "back on after its frame off";
        // The first ones were destroyed above, so the clean-up starts behind them. A survivor left
        // standing would enter the next boss's area and spoil its count.
        for (int i = c.vanishing; i < c.placed; ++i) {
            engine::Destroy(others[static_cast<std::size_t>(i)]->Object());
        }
        Remove(b);
        ++n;
    }
}

// The refresh switches the area off for a frame and on again, so what is inside gets reported
// anew. A marker that slipped out without an exit is not reported and has to fall out of the set,
// while the second report of the other must not add it twice.
TEST_F(BossWorld, TheRefreshDropsAMarkerThatLeftUnreportedAndKeepsThoseStillInside) {
    Boss b = MakeBoss("Boss");
    b.boss->NavMeshControll(false);
    auto& stays = Other("Stays", HeroBand, {1.0f, 0.0f, 0.0f});
    auto& leaves = Other("Leaves", HeroBand, {-1.0f, 0.0f, 0.0f});
    world.StepFrames(2);
    ASSERT_EQ(b.boss->bossAreaObjects.size(), 2u);
    // Switched off inside the area (no exit), then moved out while off.
    leaves.Object().SetActive(false);
    leaves.GetTransform().SetWorldPosition({40.0f, 0.0f, 0.0f});
    world.StepFrames(1);
    // Neither switching the object off nor moving it while it is off tells the boss anything, so
    // the set is stale until the refresh.
    ASSERT_EQ(b.boss->bossAreaObjects.size(), 2u);
    StepSeconds(1.1);
    EXPECT_EQ(b.boss->bossAreaObjects.size(), 1u);
    EXPECT_TRUE(Contains(b.boss->bossAreaObjects, stays)) << "reported again, held once";
}

// The candidates are placed while the boss makes no choices, then it is allowed one choice over
// the full set. The tie row uses (0, 0, 5) and (5, 0, 0), both 5 away, so the order of entry alone
// decides.
TEST_F(BossWorld, TheTargetIsTheNearestInteractableHostileCharacterFirstAddedOnATie) {
    struct Placed {
        const char* name;
        int band;
        glm::vec3 at;
        bool interactable;
    };
    struct Case {
        const char* title;
        std::vector<Placed> placed;
        const char* expected; // nullptr: no target
    };
    const std::vector<Case> cases = {
        {"nearest hostile wins",
         {{"far", HeroBand, {6, 0, 0}, true}, {"near", HostileBand, {3, 0, 0}, true}},
         "near"},
        {"own band, neutral band and a dead hostile are never chosen",
         {{"friend", BossBand, {1, 0, 0}, true},
          {"neutral", NeutralBand, {1.5f, 0, 0}, true},
          {"dead", HeroBand, {2, 0, 0}, false},
          {"hostile", HeroBand, {7, 0, 0}, true}},
         "hostile"},
        {"equal distances keep the order of entry",
         {{"first", HeroBand, {0, 0, 5}, true}, {"second", HeroBand, {5, 0, 0}, true}},
         "first"},
        {"nobody hostile", {{"friend", BossBand, {1, 0, 0}, true}}, nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The closest candidate in the table stands 1 m away, so with a reach of 0.5 the boss has
        // a target to walk to rather than one to strike at once.
        Boss b = MakeBoss("Boss " + std::to_string(n), {.attackRadius = 0.5f});
        // If the boss could choose now, it would settle on the first arrival before the nearer or
        // better ones were placed.
        b.boss->NavMeshControll(false);
        std::vector<engine::SceneObject*> made;
        for (const Placed& p : c.placed) {
            auto& m = Other(p.name, p.band, p.at);
            // A dead character is modelled by this flag alone; its health stays full. The choice
            // must therefore look at whether the marker can be interacted with.
            m.SetInteractabe(p.interactable);
            made.push_back(&m.Object());
            world.StepFrames(2); // one at a time: the order of entry is the order of placing
        }
        // From here the boss may choose again, and two frames are enough for it to pick from the
        // complete set.
        b.boss->NavMeshControll(true);
        world.StepFrames(2);
        InteractableObjectMarkerBase* target = b.boss->Target();
        if (c.expected == nullptr) {
            EXPECT_EQ(target, nullptr);
        } else {
            ASSERT_NE(target, nullptr);
            EXPECT_EQ(target->Name(), c.expected);
        }
        for (engine::SceneObject* o : made) {
            engine::Destroy(*o);
        }
        Remove(b);
        ++n;
    }
}

// One full round: choose, approach, strike repeatedly, lose the target, return. The hero gets 1000
// hp so that it outlives the strikes and its end comes from the explicit destruction below.
TEST_F(BossWorld, TheBossWalksToItsTargetAttacksWithinReachAndGoesHomeWhenItIsGone) {
    // Out of reach by 6 m; at 2 m/s it goes at most 1 m further between two checks.
    Boss b = MakeBoss("Boss", {.attackRadius = 4.0f, .moveSpeed = 2.0f});
    b.attack->duration = 0.5f;
    auto& hero = Other("Hero", HeroBand, {9.5f, 0.0f, 0.0f}, 1000.0f);
    StepSeconds(0.2);
    ASSERT_EQ(b.boss->Target(), &hero);
    EXPECT_FALSE(b.boss->isCanCalculateState) << "attacking: no choice meanwhile";
    EXPECT_TRUE(b.attack->attackTimes.empty()) << "out of reach: it walks first";
    // Closing from 9.5 m to a reach of 4 m at 2 m/s takes under 3 s, which leaves time for at
    // least one strike.
    StepSeconds(5.0);
    ASSERT_FALSE(b.attack->attackTimes.empty()) << "reached and struck";
    const float apart =
        Flat(b.root->GetTransform().WorldPosition(), hero.GetTransform().WorldPosition());
    EXPECT_LE(apart, 4.0f);
    // The reach is tested at intervals, so the boss may stop up to 1 m inside its 4 m. That gives
    // about 3 m, and 2.5 leaves some slack.
    EXPECT_GE(apart, 2.5f) << "it stopped at its reach, not on the target";
    // It faces the target (at its own height) when the pattern runs.
    const glm::vec3 toHero =
        hero.GetTransform().WorldPosition() - b.root->GetTransform().WorldPosition();
    EXPECT_GT(glm::dot(glm::normalize(glm::vec3(toHero.x, 0.0f, toHero.z)),
                       b.root->GetTransform().Forward()),
              0.95f);
    // Patterns follow each other while the target stays in reach.
    const std::size_t attacks = b.attack->attackTimes.size();
    // A pattern lasts 0.5 s here, so 1.2 s has room for at least one more to begin.
    StepSeconds(1.2);
    EXPECT_GT(b.attack->attackTimes.size(), attacks);

    engine::Destroy(hero.Object());
    // The destroyed hero leaves no exit report, so this time covers both noticing the loss and the
    // walk back of some 6 m, about 3 s at 2 m/s.
    StepSeconds(8.0);
    EXPECT_EQ(b.boss->Target(), nullptr);
    EXPECT_LT(Flat(b.root->GetTransform().WorldPosition(), glm::vec3(0.0f)), 0.5f)
        << "back at its home point";
}

TEST_F(BossWorld, ATargetDestroyedDuringTheApproachEndsItAtTheNextCheck) {
    // At 1 m/s the 8 m to the edge of its reach would take 8 s, so the boss is certainly still
    // walking when the hero is destroyed.
    Boss b = MakeBoss("Boss", {.attackRadius = 1.0f, .moveSpeed = 1.0f});
    auto& hero = Other("Hero", HeroBand, {9.0f, 0.0f, 0.0f});
    StepSeconds(0.2);
    ASSERT_EQ(b.boss->Target(), &hero);
    // Gone without an exit report and without asking for a choice.
    engine::Destroy(hero.Object());
    world.StepFrames(1);
    // With the request withdrawn, a new choice can come only from the approach ending by itself
    // when its periodic check finds the target gone.
    b.boss->isNeedCalculateAction = false;
    // Slightly more than the half second between two checks, so at least one of them falls inside
    // this wait.
    StepSeconds(0.55);
    EXPECT_TRUE(b.boss->isCanCalculateState) << "the approach ended";
    EXPECT_EQ(b.boss->Target(), nullptr) << "and a new choice followed";
    EXPECT_TRUE(b.attack->attackTimes.empty());
}

// Hits land at 0 s and 5 s, so healing is due at 15 s. Had the first hit set the clock it would
// begin at 10 s, and had the immune hit at 9 s restarted it, at 19 s; the check just before and
// just after 15 s rules out both.
TEST_F(BossWorld, RegenerationStartsTenQuietSecondsAfterTheLastHitOnePointPerFrame) {
    Boss b = MakeBoss("Boss", {.at = {0.0f, 0.0f, -20.0f}, .hp = 300.0f});
    engine::SceneObject& hitter = engine::SceneObject::Create("Hitter");
    b.hp->Damage(&hitter, 10.0f, false);
    StepSeconds(5.0);
    b.hp->Damage(&hitter, 10.0f, false);
    const double second = Now();
    // Immune hits do nothing and restart nothing.
    StepSeconds(4.0);
    b.hp->SetIsGoodMode(true);
    b.hp->Damage(&hitter, 10.0f, false);
    b.hp->SetIsGoodMode(false);
    // Computed from the clock rather than summed from the waits, because each wait ends on a whole
    // frame and the rounding would add up.
    StepSeconds(second + 9.95 - Now());
    EXPECT_FLOAT_EQ(b.hp->CurHPCount(), 280.0f) << "still quiet at 14.95 s";
    StepSeconds(0.1);
    const float started = b.hp->CurHPCount();
    EXPECT_GT(started, 280.0f);
    // The check falls about 0.05 s after healing began. At one point per frame that is a handful
    // of points, and the upper bound leaves room for a few extra frames.
    EXPECT_LE(started, 287.0f);
    world.StepFrames(3);
    EXPECT_FLOAT_EQ(b.hp->CurHPCount(), started + 3.0f) << "one per frame";
    // At least 281 + 3 + 30 = 314 points would be reached without the cap, so this wait certainly
    // runs into it.
    world.StepFrames(30);
    EXPECT_FLOAT_EQ(b.hp->CurHPCount(), 300.0f) << "capped at the maximum";
}

TEST_F(BossWorld, DeathStopsEverythingDropsTheBodyAndIsRaisedOncePerLife) {
    Boss b = MakeBoss("Boss");
    auto& hero = Other("Hero", HeroBand, {1.0f, 0.0f, 0.0f});
    // Longer than the whole fight before the death, so the boss dies with its pattern still
    // running.
    b.attack->duration = 5.0f;
    StepSeconds(0.3);
    ASSERT_EQ(b.attack->attackTimes.size(), 1u);
    int deaths = 0;
    b.boss->OnDeath.Subscribe([&] { ++deaths; });
    // The checks that follow come without a frame in between: death must have shut everything down
    // by the time Damage returns.
    b.hp->Damage(&hero.Object(), 1000.0f, false);
    b.hp->Damage(&hero.Object(), 5.0f, false); // a hit on the body raises the death events again
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(b.boss->IsDeath());
    EXPECT_TRUE(b.ragdoll->IsRagdollOn());
    EXPECT_FALSE(b.marker->IsCanInteractable());
    EXPECT_FALSE(b.attack->Object().IsActiveSelf());
    EXPECT_FALSE(b.body->IsEnabled());
    EXPECT_FALSE(b.agent->IsEnabled());
    EXPECT_FALSE(b.boss->SpeedRoutine().IsRunning());
    EXPECT_FALSE(b.boss->ActionRoutine().IsRunning());
    EXPECT_FALSE(b.boss->AreaRoutine().IsRunning());
    EXPECT_FALSE(b.boss->characterActionLogicRoutine.IsRunning());
    const float hpAtDeath = b.hp->CurHPCount();
    // Healing would start after ten quiet seconds, so twelve would show it if the death had left
    // it running.
    StepSeconds(12.0);
    EXPECT_FLOAT_EQ(b.hp->CurHPCount(), hpAtDeath) << "a dead boss does not heal";
}

// The boss is killed with a 5 s attack in progress, so whatever that attack held must be released
// by the death or the respawn, or the boss would come back unable to act.
TEST_F(BossWorld, ARespawnedBossIsWholeAgainChoosesAgainButNoLongerRefreshesItsArea) {
    Boss b = MakeBoss("Boss");
    b.attack->duration = 5.0f;
    auto& hero = Other("Hero", HeroBand, {1.0f, 0.0f, 0.0f});
    StepSeconds(0.3);
    ASSERT_EQ(b.attack->attackTimes.size(), 1u);
    // Killed in the middle of its attack.
    b.hp->Damage(&hero.Object(), 1000.0f, false);
    world.StepFrames(2);
    b.boss->Respawn({2.0f, 0.0f, 2.0f});
    EXPECT_FALSE(b.boss->IsDeath());
    EXPECT_FLOAT_EQ(b.hp->CurHPCount(), b.hp->MaxHP());
    EXPECT_FALSE(b.ragdoll->IsRagdollOn());
    EXPECT_TRUE(b.marker->IsCanInteractable());
    EXPECT_TRUE(b.attack->Object().IsActiveSelf());
    EXPECT_TRUE(b.body->IsEnabled());
    EXPECT_TRUE(b.agent->IsEnabled());
    EXPECT_LT(Flat(b.root->GetTransform().WorldPosition(), {2.0f, 0.0f, 2.0f}), 0.01f);
    EXPECT_TRUE(b.boss->SpeedRoutine().IsRunning());
    EXPECT_TRUE(b.boss->ActionRoutine().IsRunning());
    EXPECT_FALSE(b.boss->AreaRoutine().IsRunning());
    // The first attack would have lasted 5 s and little more than 1.5 s have passed since it
    // began. A second attack in this time shows that the boss did not wait for the first to run
    // out.
    StepSeconds(1.2);
    EXPECT_EQ(b.attack->attackTimes.size(), 2u) << "the interrupted attack does not block it";

    // A living boss is left alone.
    b.hp->Damage(&hero.Object(), 10.0f, false);
    b.boss->Respawn({-5.0f, 0.0f, 0.0f});
    // Ten quiet seconds have not passed, so health below the maximum means the call did not refill
    // it.
    EXPECT_LT(b.hp->CurHPCount(), b.hp->MaxHP());
}

// The animator gets a ratio: moving at 3.6 m/s with a move speed of 4 gives 0.9, and standing
// still gives 0.
TEST_F(BossWorld, TheRunSpeedFollowsTheAgentsLevelSpeedOverTheBossesMoveSpeed) {
    // The asset loads below name game types, which have to be registered before the content folder
    // can build them.
    RegisterGameTypes();
    engine::ContentFolder content(DRIFTERS_SOURCE_DIR "/content");
    engine::Animator* animator = nullptr;
    Boss b = MakeBoss(
        "Boss", {.attackRadius = 1.0f, .moveSpeed = 4.0f, .beforeStart = [&](Boss& made) {
                     // The animator and its controller are added before the boss starts, since it
                     // looks for them among its children at that point.
                     engine::SceneObject& model = made.ragdoll->Object();
                     animator = &model.Add<engine::Animator>();
                     animator->controller = content.LoadAssetOf<engine::AnimatorController>(
                         "anim/Drifter.controller.json");
                     auto& animation = model.Add<CharacterAnimationController>();
                     animation.animationData =
                         content.LoadAssetOf<AnimationData>("data/DrifterAnimationData.asset.json");
                 }});
    ASSERT_NE(b.boss->AnimationController(), nullptr) << "found among the children";
    EXPECT_FLOAT_EQ(animator->GetFloat("RunSpeed"), 0.0f) << "standing";
    Other("Hero", HeroBand, {9.0f, 0.0f, 0.0f}, 1000.0f);
    // At 4 m/s the boss covers at most 6 m of the 8 m it has to go, so it is still running when
    // the value is read.
    StepSeconds(1.5);
    const float running = animator->GetFloat("RunSpeed");
    EXPECT_GT(running, 0.8f) << "near its move speed";
    EXPECT_LE(running, 1.0f);
    StepSeconds(3.0);
    EXPECT_FALSE(b.attack->attackTimes.empty());
    EXPECT_LT(animator->GetFloat("RunSpeed"), 0.05f) << "standing while it strikes";
}

} // namespace
} // namespace boss_tests
