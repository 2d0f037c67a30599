// What every boss attack pattern shares: the hit area's sweep and its check points, the two target
// filters, the strike, and the boss bullets.

#include "tests/game/regions/BossWorld.h"

#include "engine/camera/CameraImpulse.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/ParticleEmitter.h"
#include "game/player/combat/BulletBase.h"
#include "game/regions/bosses/GroundBossAttacks.h"
#include "game/regions/bosses/RegionBossBullet.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <string>

namespace boss_tests {
namespace {

// Adds hit areas, name lists and bullet templates to BossWorld for the tests below. BulletTemplate
// leaves its end particle in the shared field particle, so a test that counts particles must build
// just one template.
class BossAttackWorld : public BossWorld {
protected:
    // A hit area on its own object with check points at the positions.
    RegionBossAttackAreaCatcher& Catcher(const std::vector<glm::vec3>& points, float radius) {
        // Each point's index is its place in the list, so a test can ask for one point's finds by
        // the same number. SetCheckPoint takes world positions.
        auto& catcher = engine::SceneObject::Create("Catcher").Add<RegionBossAttackAreaCatcher>();
        catcher.checkRadius = radius;
        for (std::size_t i = 0; i < points.size(); ++i) {
            catcher.SetCheckPoint(static_cast<int>(i), points[i]);
        }
        return catcher;
    }

    // Every entry is dereferenced, so a list that still holds a null must not come here. The
    // filter tests depend on the filters having dropped it.
    static std::vector<std::string> Names(const std::vector<InteractableObjectMarkerBase*>& list) {
        std::vector<std::string> out;
        for (const InteractableObjectMarkerBase* m : list) {
            out.push_back(m->Name());
        }
        return out;
    }
    // Takes lists of a derived marker type, because a vector of derived pointers does not convert
    // to a vector of base pointers. For a list of base pointers the plain overload above wins.
    template <class Marker>
    static std::vector<std::string> Names(const std::vector<Marker*>& list) {
        std::vector<std::string> out;
        for (const Marker* m : list) {
            out.push_back(m->Name());
        }
        return out;
    }

    // A bullet template (inactive) with a trigger sphere, a kinematic body, a hit area of one
    // point at its centre, an impulse source and an end particle.
    template <class Bullet>
    Bullet& BulletTemplate(float hitRadius = 1.0f) {
        engine::SceneObject& object = engine::SceneObject::Create("Bullet Template");
        // The template stays inactive; the tests launch only the copies that ObjectPool spawns
        // from it.
        object.SetActive(false);
        auto& rigid = object.Add<engine::Rigidbody>();
        // With a kinematic body and no gravity, physics adds nothing to the flight, so the
        // distances in the tests come from the bullet's own steps.
        rigid.SetKinematic(true);
        rigid.SetUseGravity(false);
        auto& sphere = object.Add<engine::Collider>();
        sphere.SetRadius(0.2f);
        sphere.SetTrigger(true);
        auto& catcher = Child(object, "Hit Area").Add<RegionBossAttackAreaCatcher>();
        catcher.checkRadius = hitRadius;
        catcher.SetCheckPoint(0, glm::vec3(0.0f));
        // SetCheckPoint places the point in world space. Setting the local position as well puts
        // it at the centre of the hit area, wherever the template stands.
        catcher.checkPoints[0]->SetLocalPosition(glm::vec3(0.0f));
        auto& bullet = object.Add<Bullet>();
        bullet.impulseSource = &object.Add<engine::CameraImpulseSource>();
        engine::SceneObject& puff = engine::SceneObject::Create("Puff");
        puff.SetActive(false);
        particle = &puff.Add<engine::ParticleEmitter>();
        // The particle goes back to the pool after twice this time, 1.0 s, which is why the touch
        // test waits 1.1 s.
        particle->SetDuration(0.5f);
        bullet.onDestroyParticle = particle;
        return bullet;
    }

    // The end particle of the last template built, null until BulletTemplate runs. Tests pass its
    // object to the pool to count the copies in play.
    engine::ParticleEmitter* particle = nullptr;
};

// The points stand at x = 0 and x = 1.6 with a radius of 1 m. "Above" at 40 m shows how far up the
// sweep reaches, "Below" at -3 m that it does not go down, and "Aside" is 2.4 m from the nearer
// point.
TEST_F(BossAttackWorld, TheSweepGoesStraightUpFromEachPointAndReportsEachMarkerOnce) {
    auto& inside = Other("Inside", HeroBand, {0.0f, 0.5f, 0.0f});
    auto& above = Other("Above", HeroBand, {0.0f, 40.0f, 0.0f});
    Other("Below", HeroBand, {0.0f, -3.0f, 0.0f});
    Other("Aside", HeroBand, {4.0f, 0.5f, 0.0f});
    auto& second = Other("Second", HeroBand, {1.2f, 0.5f, 0.0f});
    world.StepFrames(1);
    // Both spheres touch "Second"; the first point finds "Inside" and "Above".
    RegionBossAttackAreaCatcher& catcher = Catcher({{0.0f, 0.0f, 0.0f}, {1.6f, 0.0f, 0.0f}}, 1.0f);
    const std::vector<InteractableObjectMarkerBase*> found = catcher.GetAttackAreaObjects();
    // Two sweeps make four finds, as "Second" is met twice; the joined list holds it once, which
    // leaves three.
    EXPECT_EQ(found.size(), 3u);
    EXPECT_EQ(std::count(found.begin(), found.end(), &second), 1);
    EXPECT_EQ(std::count(found.begin(), found.end(), &inside), 1);
    EXPECT_EQ(std::count(found.begin(), found.end(), &above), 1);
    // Only the first place is ruled out for "Second", so the test does not fix the order of finds
    // within a single sweep.
    EXPECT_NE(std::find(found.begin(), found.end(), &second) - found.begin(), 0)
        << "the first point's finds come first";

    // Asked for alone, point 1 still reports "Second", although point 0 reaches it too: the
    // removal of duplicates belongs to the joined list.
    EXPECT_EQ(Names(catcher.GetAttackAreaObjectsByCheckPoint(1)),
              (std::vector<std::string>{"Second"}));
    // Two points have the indexes 0 and 1. An index outside that range gives an empty list, not an
    // error.
    EXPECT_TRUE(catcher.GetAttackAreaObjectsByCheckPoint(2).empty()) << "one past the last";
    EXPECT_TRUE(catcher.GetAttackAreaObjectsByCheckPoint(-1).empty());
}

TEST_F(BossAttackWorld, CheckPointsAreChildrenMadeOnDemandAndClearedWithThem) {
    auto& catcher = engine::SceneObject::Create("Catcher").Add<RegionBossAttackAreaCatcher>();
    // Setting index 2 on an empty list also makes points 0 and 1, so the list never has a gap.
    catcher.SetCheckPoint(2, {1.0f, 2.0f, 3.0f});
    ASSERT_EQ(catcher.checkPoints.size(), 3u);
    EXPECT_EQ(catcher.GetTransform().Children().size(), 3u);
    EXPECT_EQ(catcher.checkPoints[2]->WorldPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
    catcher.SetCheckPoint(0, {5.0f, 0.0f, 0.0f});
    EXPECT_EQ(catcher.checkPoints.size(), 3u) << "an existing point is only moved";
    EXPECT_EQ(catcher.checkPoints[0]->WorldPosition(), glm::vec3(5.0f, 0.0f, 0.0f));
    catcher.SetCheckPoint(-1, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(catcher.checkPoints.size(), 3u) << "a negative index is refused";
    catcher.ClearCheckPoints();
    // The checks come after a frame, so callers should not conclude from this test that the
    // children are gone as soon as ClearCheckPoints returns.
    world.StepFrames(1);
    EXPECT_TRUE(catcher.checkPoints.empty());
    EXPECT_TRUE(catcher.GetTransform().Children().empty());
}

TEST_F(BossAttackWorld, TheOtherBandFilterSparesOnlyTheOwnBandTheHostileFilterAlsoTheNeutral) {
    Boss b = MakeBoss("Boss", {.at = {0.0f, 0.0f, -20.0f}});
    b.boss->NavMeshControll(false);
    auto& pattern = Child(*b.root, "Ring").Add<CircleBulletRegionBossAttack>();
    // Init copies the boss's band into the pattern; the second half of the test depends on that
    // copy.
    pattern.Init(*b.boss);
    auto& own = Other("Own", BossBand, {10.0f, 0.0f, 10.0f});
    auto& neutral = Other("Neutral", NeutralBand, {10.0f, 0.0f, 10.0f});
    auto& hostile = Other("Hostile", HeroBand, {10.0f, 0.0f, 10.0f});
    auto& other = Other("Other", HostileBand, {10.0f, 0.0f, 10.0f});
    engine::SceneObject& prop = engine::SceneObject::Create("Prop");
    auto& item = prop.Add<ItemInteractableObjectMarker>();
    // The item has the hero's band, which both filters would accept on a character. It is left out
    // for its kind, not its band.
    item.SetBandType(HeroBand);
    // The null at the end checks that both filters skip empty entries.
    const std::vector<InteractableObjectMarkerBase*> all = {&own,     &neutral, &item,
                                                            &hostile, &other,   nullptr};

    EXPECT_EQ(Names(pattern.OtherBandTargets(all)),
              (std::vector<std::string>{"Neutral", "Hostile", "Other"}));
    EXPECT_EQ(Names(pattern.HostileTargets(all)), (std::vector<std::string>{"Hostile", "Other"}));

    // A leader that changed band after Init: the hostile filter follows the boss's band now, the
    // other-band filter keeps the band copied at Init.
    b.boss->myBandType = HeroBand;
    // With the boss in HeroBand, "Hostile" is now of its own band and "Own" has become an enemy.
    // "Other" drops out as well, so being hostile is more than having a different band that is not
    // neutral.
    EXPECT_EQ(Names(pattern.HostileTargets(all)), (std::vector<std::string>{"Own"}));
    EXPECT_EQ(Names(pattern.OtherBandTargets(all)),
              (std::vector<std::string>{"Neutral", "Hostile", "Other"}));
}

// The damage is 10 times the coefficient 2.5, so 25 per strike: 75 is left after the first and 50
// after the second.
TEST_F(BossAttackWorld, AStrikeDealsTheBossDamageInItsNameAndPushesAwayFromTheOrigin) {
    factors->bossAttackCoef = 2.5f;
    Boss b = MakeBoss("Boss", {.at = {0.0f, 0.0f, -20.0f}, .damage = 10.0f});
    auto& victim = Other("Victim", HeroBand, {3.0f, 0.0f, 4.0f});
    glm::vec3 pushed{0.0f};
    float force = 0.0f;
    victim.OnAddForceAction = [&](glm::vec3 direction, float f) {
        pushed = direction;
        force = f;
    };
    b.attack->Strike(victim, glm::vec3(0.0f), 500.0f, true);
    EXPECT_FLOAT_EQ(victim.Damagable()->CurHPCount(), 75.0f);
    EXPECT_EQ(victim.Damagable()->lastDamagable.Get(), b.root);
    // The victim is 5 m from the given origin, so the direction is (3, 0, 4) / 5. Measured from
    // the boss at z = -20 it would be about (0.12, 0, 0.99), so this also proves which point is
    // used.
    EXPECT_NEAR(pushed.x, 0.6f, 1e-6f);
    EXPECT_NEAR(pushed.z, 0.8f, 1e-6f);
    EXPECT_FLOAT_EQ(force, 500.0f);

    // Cleared so that the push of the first strike cannot be taken for one from the second.
    pushed = glm::vec3(0.0f);
    b.attack->Strike(victim, glm::vec3(0.0f), 500.0f, false);
    EXPECT_FLOAT_EQ(victim.Damagable()->CurHPCount(), 50.0f);
    EXPECT_EQ(pushed, glm::vec3(0.0f)) << "a pattern that does not push";
}

TEST_F(BossAttackWorld, ABulletMovesItsSpeedEveryFrameWhateverTheFrameRateAndExpiresAt30s) {
    auto& prefab = BulletTemplate<RegionBossBullet>();
    // The shot count is shared by all bullets and outlives a test, so it starts from zero here for
    // the total at the end to hold.
    BulletBase::ResetShotCount();
    for (double frame : {1.0 / 30.0, 1.0 / 120.0}) {
        SCOPED_TRACE(frame);
        RegionBossBullet& bullet =
            engine::ObjectPool::Shared().Spawn(prefab, {0.0f, 1.0f, 0.0f}, glm::quat(1, 0, 0, 0));
        int ends = 0;
        const engine::EventToken token =
            bullet.OnBulletDestroy.Subscribe(bullet, [&](RegionBossBullet&) { ++ends; });
        // The direction has length 5 but only its heading counts: the bullet covers 2 units a
        // frame, not 10.
        bullet.Init({0.0f, 0.0f, 5.0f}, 2.0f);
        // Read after Init, so a step made at launch is not counted. Ten frames at 2 units give 20
        // at either frame rate.
        const glm::vec3 start = bullet.GetTransform().WorldPosition();
        world.StepFrames(10, frame);
        EXPECT_NEAR(glm::length(bullet.GetTransform().WorldPosition() - start), 20.0f, 1e-3f);
        EXPECT_NEAR(bullet.GetTransform().WorldPosition().x, 0.0f, 1e-6f);
        // At 30 frames a second the bullet is now 0.33 + 29.5 = 29.83 s old, and at 120 it is
        // 29.58 s. The next second takes both past 30 s.
        world.StepSeconds(29.5, 0.5);
        EXPECT_EQ(ends, 0);
        EXPECT_TRUE(engine::ObjectPool::Shared().IsSpawned(bullet.Object()));
        world.StepSeconds(1.0, 0.5);
        EXPECT_EQ(ends, 1) << "a bullet that touches nothing ends after 30 s";
        EXPECT_FALSE(engine::ObjectPool::Shared().IsSpawned(bullet.Object())) << "pooled";
        // The pool may hand the same bullet out again, and the handler refers to this round's
        // local counter, so it must not stay subscribed.
        bullet.OnBulletDestroy.Unsubscribe(token);
    }
    EXPECT_EQ(BulletBase::ShotsThisRun(), 2) << "each launch is a shot of the run";
}

TEST_F(BossAttackWorld, ABulletAnnouncesTouchesAndItsEndLeavesAParticleAndShakesTheCamera) {
    auto& prefab = BulletTemplate<RegionBossBullet>();
    RegionBossBullet& bullet =
        engine::ObjectPool::Shared().Spawn(prefab, {0.0f, 1.0f, 0.0f}, glm::quat(1, 0, 0, 0));
    std::vector<std::string> touched;
    bullet.SubscribeTriggered(bullet, [&](RegionBossBullet&, engine::Collider& other) {
        touched.push_back(other.Name());
    });
    bullet.Init({1.0f, 0.0f, 0.0f}, 0.5f);
    engine::SceneObject& wall = engine::SceneObject::Create("Wall");
    wall.GetTransform().SetWorldPosition({3.0f, 1.0f, 0.0f});
    wall.Add<engine::Collider>().SetSize({2.0f, 3.0f, 3.0f});
    // The wall spans x = 2 to 4. Twelve frames at 0.5 carry the bullet to about x = 6, right
    // through it, and the touch is announced once.
    world.StepFrames(12);
    EXPECT_EQ(touched, (std::vector<std::string>{"Wall"})) << "announced; the bullet flies on";
    EXPECT_TRUE(engine::ObjectPool::Shared().IsSpawned(bullet.Object()));

    // The victim is put where the bullet is now. The one frame that follows moves the bullet 0.5,
    // which keeps the victim inside the hit radius of 1.
    auto& victim = Other("Victim", HeroBand, bullet.GetTransform().WorldPosition());
    world.StepFrames(1);
    std::vector<std::string> reached;
    // The targets are read inside the end event, while the bullet is still where it ended.
    bullet.SubscribeDestroy(bullet,
                            [&](RegionBossBullet& b) { reached = Names(b.GetDamageTargets()); });
    bullet.DestroyBullet();
    EXPECT_NE(std::find(reached.begin(), reached.end(), victim.Name()), reached.end());
    EXPECT_FALSE(engine::ObjectPool::Shared().IsSpawned(bullet.Object()));
    EXPECT_EQ(engine::ObjectPool::Shared().SpawnedCount(particle->Object()), 1);
    EXPECT_EQ(bullet.impulseSource->FireCount(), 1);
    StepSeconds(1.1);
    EXPECT_EQ(engine::ObjectPool::Shared().SpawnedCount(particle->Object()), 0)
        << "the particle goes back after twice its duration";
}

TEST_F(BossAttackWorld, AFiremanBulletDropsEachFrameEndsThroughItsOwnEventAndCanBurnOnTheGround) {
    auto& prefab = BulletTemplate<FiremanRegionBossBullet>();
    BulletBase::ResetShotCount();
    // Set on the template before the spawn, so that the copies carry it.
    prefab.gravity = -0.1f;
    engine::SceneObject& fire = engine::SceneObject::Create("Ground Fire");
    fire.SetActive(false);
    auto& ground = fire.Add<engine::ParticleEmitter>();
    ground.SetDuration(1.0f);
    prefab.groundEffectParticle = &ground;

    auto& bullet =
        engine::ObjectPool::Shared().Spawn(prefab, {0.0f, 10.0f, 0.0f}, glm::quat(1, 0, 0, 0));
    int baseEnds = 0;
    int ownEnds = 0;
    // Listens on both events, to tell which of them the end goes through.
    bullet.OnBulletDestroy.Subscribe(bullet, [&](RegionBossBullet&) { ++baseEnds; });
    bullet.SubscribeDestroy(bullet, [&](RegionBossBullet&) { ++ownEnds; });
    bullet.Init({1.0f, 0.0f, 0.0f}, 1.0f);
    world.StepFrames(9);
    // Ten steps show after nine frames, so the launch makes the first one itself. The drop is the
    // same each step, 10 times 0.1, and does not build up as a fall would.
    EXPECT_NEAR(bullet.GetTransform().WorldPosition().x, 10.0f, 1e-4f);
    EXPECT_NEAR(bullet.GetTransform().WorldPosition().y, 9.0f, 1e-4f) << "0.1 per frame";

    bullet.EnableGroundEffect();
    const glm::vec3 stopped = bullet.GetTransform().WorldPosition();
    EXPECT_FALSE(bullet.collider->IsEnabled());
    EXPECT_EQ(engine::ObjectPool::Shared().SpawnedCount(fire), 1);
    // Longer than the 30 s lifetime of a flying bullet and the 1 s of the fire, so the fire is
    // back in the pool while the bullet waits for DestroyBullet.
    StepSeconds(31.0);
    EXPECT_EQ(bullet.GetTransform().WorldPosition(), stopped) << "no flight";
    EXPECT_EQ(ownEnds, 0) << "no lifetime";
    EXPECT_EQ(engine::ObjectPool::Shared().SpawnedCount(fire), 0);

    bullet.DestroyBullet();
    EXPECT_EQ(ownEnds, 1);
    EXPECT_EQ(baseEnds, 0) << "the fireman announces its end on its own event";
    EXPECT_EQ(engine::ObjectPool::Shared().SpawnedCount(particle->Object()), 0) << "no particle";
    EXPECT_FALSE(engine::ObjectPool::Shared().IsSpawned(bullet.Object()));

    // The ground effect switched the collider off on the bullet just pooled, so a relaunch has to
    // switch it on again.
    auto& again =
        engine::ObjectPool::Shared().Spawn(prefab, {0.0f, 10.0f, 0.0f}, glm::quat(1, 0, 0, 0));
    again.Init({1.0f, 0.0f, 0.0f}, 1.0f);
    EXPECT_TRUE(again.collider->IsEnabled()) << "a reused bullet has its collider back";
    EXPECT_EQ(BulletBase::ShotsThisRun(), 2) << "a flame ball's launch is a shot too";
}

} // namespace
} // namespace boss_tests
