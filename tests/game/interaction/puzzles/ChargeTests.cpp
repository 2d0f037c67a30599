// Explosive charges: damage and push falling off with distance inside the column the blast sweeps
// up, a thing with two colliders hit twice, the hero hurt and pushed, the use button before and
// after the press, count-downs of whole and broken seconds, the fuse, a shot charge, a chain of
// charges, and a dead charge hit again.

#include "tests/game/interaction/puzzles/ChargeWorld.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "game/foundation/save/SaveLoadSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace charge_tests {
namespace {

// Steps until the charge's object is gone; the game time then, or -1 after `seconds`.
double StepUntilBlown(ChargeWorld& world, engine::Ref<TNTController> charge, double seconds) {
    const double end = world.Now() + seconds;
    while (world.Now() < end) {
        world.Step();
        if (charge.Get() == nullptr) {
            return world.Now();
        }
    }
    return -1.0;
}

TEST(Charge, DamageAndPushFallOffWithDistanceInsideTheColumnTheBlastSweepsUp) {
    struct Case {
        const char* where;
        glm::vec3 offset;
        bool hit;
        float damage; // lerp(100, 20, distance / 20), floored at 20
        float force;  // lerp(50, 10, distance / 20), floored at 10
    };
    const std::vector<Case> table = {
        {"at the charge", {0.0f, 0.0f, 0.0f}, true, 100.0f, 50.0f},
        {"10 m off", {10.0f, 0.0f, 0.0f}, true, 60.0f, 30.0f},
        {"10 m below, inside the sphere at the start", {0.0f, -10.0f, 0.0f}, true, 60.0f, 30.0f},
        {"20 m off, touched by the sphere's rim", {0.0f, 0.0f, 20.0f}, true, 20.0f, 10.0f},
        {"25 m off, beside the column", {-25.0f, 0.0f, 0.0f}, false, 0.0f, 0.0f},
        {"50 m straight up", {0.0f, 50.0f, 0.0f}, true, 20.0f, 10.0f},
    };
    ChargeWorld world;
    std::vector<Target*> targets;
    for (const Case& c : table) {
        targets.push_back(&world.MakeTarget(c.where, Away + c.offset));
    }
    TNTController& charge = world.MakeCharge({});
    std::vector<float> ownHits;
    auto own =
        charge.damagableInteractableObjectMarker.Get()->damagable.Get()->OnDamage.SubscribeScoped(
            [&](float taken) { ownHits.push_back(taken); });
    world.Step(2);
    charge.Explosion();
    world.Step(2);

    for (std::size_t i = 0; i < table.size(); ++i) {
        const Case& c = table[i];
        const Target& t = *targets[i];
        if (!c.hit) {
            EXPECT_TRUE(t.hits.empty() && t.pushes.empty()) << c.where;
            continue;
        }
        ASSERT_EQ(t.hits.size(), 1u) << c.where;
        EXPECT_NEAR(t.hits[0], c.damage, 1e-3f) << c.where;
        ASSERT_EQ(t.pushes.size(), 1u) << c.where;
        EXPECT_NEAR(t.pushes[0].second, c.force, 1e-3f) << c.where;
        // Unnormalised: from the charge to the target.
        EXPECT_NEAR(glm::distance(t.pushes[0].first, c.offset), 0.0f, 1e-3f) << c.where;
    }
    EXPECT_TRUE(ownHits.empty()) << "the charge's own marker is left out";
    EXPECT_EQ(SaveLoadSystem::Load<TNTController::SaveData>("charge").isExplosion, true);
}

TEST(Charge, AThingWithTwoCollidersIsHitOncePerCollider) {
    ChargeWorld world;
    Target& two = world.MakeTarget("Two", Away + glm::vec3(5.0f, 0.0f, 0.0f), 1);
    TNTController& charge = world.MakeCharge({});
    world.Step(2);
    charge.Explosion();
    world.Step(2);
    EXPECT_EQ(two.hits, (std::vector<float>{80.0f, 80.0f}));
    EXPECT_EQ(two.pushes.size(), 2u);
}

TEST(Charge, TheHeroStandingBesideItIsDamagedAndPushedLikeAnyOtherThing) {
    ChargeWorld world;
    const glm::vec3 hero = world.w.Hero().GetPosition();
    const float hpBefore = world.w.rig->hitPoints->CurHPCount();
    TNTController& charge = world.MakeCharge({"beside", hero + glm::vec3(2.0f, 0.0f, 0.0f)});
    world.Step(2);
    charge.Explosion();
    world.Step(2);
    // 2 m of 20: a tenth of the way from 100 to 20.
    EXPECT_NEAR(hpBefore - world.w.rig->hitPoints->CurHPCount(), 92.0f, 0.5f);
    world.StepSeconds(0.5);
    // The knock-back eases the hero off by a fifth of its impact per second: a few millimetres
    // here, away from the charge (standing still it would not move at all).
    EXPECT_LT(world.w.Hero().GetPosition().x, hero.x - 0.005f) << "pushed away from the charge";
}

TEST(Charge, TheButtonShowsOnEachEntryBeforeThePressAndNeverAfter) {
    ChargeWorld world;
    TNTController& charge = world.MakeCharge({});
    world.Step(2);
    ChargeWorld::Enter(charge, world.Stranger());
    EXPECT_EQ(world.shown, 0) << "not the hero";

    ChargeWorld::Enter(charge, world.HeroMarker());
    EXPECT_EQ(world.shown, 1);
    EXPECT_EQ(world.lastAnchor, charge.activateUIPosition.Get());
    ChargeWorld::Leave(charge, world.HeroMarker());
    EXPECT_EQ(world.hidden, 1);
    ChargeWorld::Enter(charge, world.HeroMarker());
    EXPECT_EQ(world.shown, 2) << "shown again on re-entry before the press";

    ASSERT_TRUE(world.lastPress);
    world.lastPress();
    EXPECT_EQ(world.hidden, 2) << "the press hides it";
    EXPECT_FALSE(charge.isCanUse);
    EXPECT_TRUE(charge.IsCountingDown());
    EXPECT_FALSE(charge.interactableArea.Get()->Object().IsActiveSelf());
    ChargeWorld::Enter(charge, world.HeroMarker());
    EXPECT_EQ(world.shown, 2) << "never again after the press";
    world.lastPress();
    world.StepSeconds(3.0);
    EXPECT_TRUE(charge.IsCountingDown()) << "a second press starts nothing new";
}

// A death reports no exit from the area: the death itself hides the button, once, and only for
// a hero who stood in it; the charge can still be lit after the respawn from inside.
TEST(Charge, TheHerosDeathInTheAreaHidesTheButton) {
    ChargeWorld world;
    TNTController& charge = world.MakeCharge({});
    world.Step(2);
    ChargeWorld::Enter(charge, world.HeroMarker());
    ASSERT_EQ(world.shown, 1);
    world.w.rig->hitPoints->Damage(100000.0f, false);
    world.Step(2);
    EXPECT_EQ(world.hidden, 1);
    world.StepSeconds(6.0);
    world.w.rig->hitPoints->Damage(100000.0f, false);
    world.Step(2);
    EXPECT_EQ(world.hidden, 1) << "the second death was outside";
    EXPECT_TRUE(charge.isCanUse);
}

TEST(Charge, ACountDownShowsTheWholeSecondsLeftAndBlowsAtItsEnd) {
    struct Case {
        float waitTime;
        std::vector<int> shown;
        double seconds; // until the blast
    };
    const std::vector<Case> table = {
        {5.0f, {5, 4, 3, 2, 1}, 5.0},
        {2.5f, {2, 1, 0}, 3.0},
    };
    for (const Case& c : table) {
        ChargeWorld world;
        ChargeSetup setup;
        setup.waitTime = c.waitTime;
        TNTController& charge = world.MakeCharge(setup);
        world.Step(2);
        engine::Ref<TNTTimeUI> label = charge.tNTTimeUI;
        engine::Ref<TNTController> held(charge);
        const double start = world.Now();
        charge.StartExplosion();
        std::vector<int> seen;
        std::vector<std::string> texts;
        double blown = -1.0;
        while (world.Now() < start + c.seconds + 1.0) {
            if (TNTTimeUI* l = label.Get();
                l != nullptr && (seen.empty() || seen.back() != l->Value())) {
                seen.push_back(l->Value());
                texts.push_back(l->timeText.Get()->Text());
            }
            world.Step();
            if (held.Get() == nullptr) {
                blown = world.Now();
                break;
            }
        }
        EXPECT_EQ(seen, c.shown) << c.waitTime;
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front(), std::to_string(c.shown.front())) << "the format with the value";
        // The blast waits one frame after the count-down's end.
        EXPECT_NEAR(blown - start, c.seconds, 2.5 * Frame) << c.waitTime;
    }
}

TEST(Charge, TheFuseBurnsFromItsFreeEndAndIsSpentOneSegmentBeforeTheEnd) {
    ChargeWorld world;
    TNTController& charge = world.MakeCharge({}); // 5 points along x, 5 s: a segment per second
    world.Step(2);
    engine::LineView& fuse = *charge.fitil.Get();
    charge.StartExplosion();
    world.StepSeconds(0.5);
    ASSERT_EQ(fuse.PointCount(), 5);
    EXPECT_NEAR(fuse.Point(4).x, 3.5f, 0.05f) << "half-way from the free end to the next point";
    world.StepSeconds(1.0);
    EXPECT_EQ(fuse.PointCount(), 4);
    EXPECT_NEAR(fuse.Point(3).x, 2.5f, 0.05f);
    world.StepSeconds(2.6); // 4.1 s
    EXPECT_EQ(fuse.PointCount(), 1) << "spent a segment before the count-down ends";
    EXPECT_EQ(fuse.Point(0).x, 0.0f) << "the end at the charge stays";
}

TEST(Charge, AShotChargeBlowsOneSecondAfterItsDeathAndOnceHoweverOftenItIsHit) {
    ChargeWorld world;
    Target& near = world.MakeTarget("Near", Away + glm::vec3(3.0f, 0.0f, 0.0f));
    TNTController& charge = world.MakeCharge({});
    world.Step(2);
    Damagable& hitPoints = *charge.damagableInteractableObjectMarker.Get()->Damagable();
    EXPECT_EQ(hitPoints.CurHPCount(), 5.0f);
    hitPoints.Damage(2000.0f, false);
    EXPECT_EQ(hitPoints.CurHPCount(), 0.0f) << "a cap of 999 per hit still takes 5";
    const double shot = world.Now();
    for (int i = 0; i < 3; ++i) {
        hitPoints.Damage(1.0f, false); // dead: death is raised again each time
    }
    EXPECT_TRUE(charge.isCanUse) << "left as it was";
    const double blown = StepUntilBlown(world, engine::Ref<TNTController>(charge), 3.0);
    EXPECT_NEAR(blown - shot, 1.0, 2.5 * Frame);
    EXPECT_EQ(near.hits.size(), 1u) << "one blast";
}

TEST(Charge, AChargeInTheBlastWhoseHitPointsDropToZeroBlowsOneSecondLater) {
    ChargeWorld world;
    TNTController& first = world.MakeCharge({"first"});
    ChargeSetup second;
    second.id = "second";
    second.at = Away + glm::vec3(6.0f, 0.0f, 0.0f);
    TNTController& next = world.MakeCharge(second);
    Target& far = world.MakeTarget("Far", Away + glm::vec3(22.0f, 0.0f, 0.0f));
    world.Step(2);
    engine::Ref<TNTController> nextRef(next);
    first.Explosion();
    world.Step(2);
    ASSERT_NE(nextRef.Get(), nullptr);
    const double firstBlown = world.Now();
    const double nextBlown = StepUntilBlown(world, nextRef, 3.0);
    EXPECT_NEAR(nextBlown - firstBlown, 1.0, 3.0 * Frame);
    EXPECT_EQ(far.hits.size(), 1u)
        << "22 m from the first, 16 m from the second: only the second reaches it";
    for (const char* id : {"first", "second"}) {
        EXPECT_TRUE(SaveLoadSystem::Load<TNTController::SaveData>(id).isExplosion) << id;
    }
}

} // namespace
} // namespace charge_tests
