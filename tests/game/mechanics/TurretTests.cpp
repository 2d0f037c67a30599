// The turret over real physics: a hostile character on a ray becomes its target within a scan,
// the barrels fire only once the aim point has come within 1 unit, in bursts through their
// points in order; friends, neutral bands and what stands behind a prop are ignored; a lost
// target stops the barrels at the next scan and the aim holds 3 s before the patrol, which wraps
// over the look points; a new target stops the barrels until aimed at; an unbuilt turret and one
// without look points do nothing and keep their aim.

#include "tests/support/game/CharacterRig.h"
#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Log.h"
#include "engine/ik/RotationLimit.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/RenderTypes.h"
#include "game/characters/BandData.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/RegisterGame.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/startup/Singleton.h"
#include "game/mechanics/turrets/Turrel.h"
#include "game/mechanics/turrets/TurrelShootController.h"
#include "game/player/combat/BulletBase.h"
#include "game/player/combat/Damagable.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace game_tests {
namespace {

// Builds a small turret in code, puts characters on or off its rays and steps a real physics world
// frame by frame, reading the target, aim point, shooting state and bullet count after each
// stretch of time. The fixture prepares types, band hostility and the bullet prefab, then each
// test makes its own turret. Control runs from the scan to the target, from the target to a
// travelling aim point, and from a close enough aim to the barrel's bursts. The waits are sized to
// those stages: 0.12 s lets a scan happen, and longer ones cover aiming, holding and patrolling.
constexpr int TurretBand = 5;
constexpr int GangBand = 2;
constexpr int NeutralBand = 10;

// The position is set after attaching, so `local` is in the parent's frame. Muzzle A at (-0.2, 0,
// 0.3), under a barrel at (0, 0, 0.5) and a base at (0, 1, 0), starts at (-0.2, 1, 0.8) in the
// world.
engine::Transform& Child(engine::SceneObject& parent, const char* name, glm::vec3 local) {
    engine::SceneObject& made = engine::SceneObject::Create(name);
    made.GetTransform().SetParent(&parent.GetTransform(), engine::ParentMode::KeepLocal);
    made.GetTransform().SetLocalPosition(local);
    return made.GetTransform();
}

// Each test gets a fresh fixture, so nothing here carries over between tests. The raw pointers own
// nothing: they refer to the latest turret made and must not be read once it is destroyed.
class TurretTest : public ::testing::Test {
protected:
    static constexpr double Frame = 1.0 / 60.0;

    TurretTest() {
        // Clears the run-once marks an earlier test in the same process may have left, before the
        // registrations that follow.
        RunOnce::ForgetAll();
        engine::RegisterRenderTypes();
        engine::RegisterPhysicsTypes();
        RegisterGameTypes();
        content = std::make_unique<engine::ContentFolder>(DemoContentPath());
        // Hostility is listed per band: the turret's band names the gang's alone, so its own band
        // and the neutral one are both left out and must be ignored.
        bands->bandEnemesEditor = {{TurretBand, {GangBand}}};
        Singleton::AddSingleton(*bands);
        // Loaded after the types are registered, because the prefab's components are created
        // through them.
        prefab = &content->LoadPrefab("prefabs/weapons/Bullet.prefab.json");
    }

    // A turret at the origin facing +z: two rays from (-1, 1, 0) and (1, 1, 0) north, 8 long; a
    // base that turns about y; one barrel with two muzzles; look points at x = -3 and 3, z = 5.
    Turrel& MakeTurret(bool withBuildPart, bool withLookPoints = true) {
        engine::SceneObject& root = engine::SceneObject::Create("Dock Turret");
        // The root stays inactive until every field is filled, so the turret does not start half
        // wired. Activating it is the last step.
        root.SetActive(false);
        if (withBuildPart) {
            // Without this, `part` stays null and the turret counts as built from the start; with
            // it, the turret waits for the part's OnBuild.
            part = &Child(root, "Build", {}).Object().Add<DecorationAnimationBulderPart>();
        }
        engine::Transform& base = Child(root, "Base", {0, 1, 0});
        base.Object().Add<engine::RotationLimit>().axis = {0, 1, 0};
        engine::SceneObject& barrelObject = Child(base.Object(), "Barrel", {0, 0, 0.5f}).Object();
        barrel = &barrelObject.Add<TurrelShootController>();
        barrel->bulletSpawnPoonts = {&Child(barrelObject, "Muzzle A", {-0.2f, 0, 0.3f}),
                                     &Child(barrelObject, "Muzzle B", {0.2f, 0, 0.3f})};
        barrel->shootBullet = prefab->Find<BulletBase>();
        // A character has 20 hit points, so at 1 damage a bullet the target outlives the few shots
        // a test waits for.
        barrel->attackDamage = 1.0f;
        barrel->shootColldown = 1.0f;
        // This pause follows every bullet of a burst, the last one too, and the longer cooldown
        // starts after it. With two muzzles a burst takes 0.4 s, and the next begins 1.4 s after
        // the first bullet.
        barrel->shootOneBulletColldown = 0.2f;
        engine::SceneObject& rays = Child(root, "Rays", {}).Object();
        engine::SceneObject& looks = Child(root, "Look Points", {}).Object();
        // The parent object is made either way, so a turret without look points has an empty
        // parent, not a null one.
        if (withLookPoints) {
            Child(looks, "Look West", {-3, 1, 5});
            Child(looks, "Look East", {3, 1, 5});
        }
        turret = &root.Add<Turrel>();
        turret->bandType = TurretBand;
        turret->decorationAnimationBulder = part;
        turret->turretRotateParts = {{base.Object().Find<engine::RotationLimit>()}};
        turret->turretControllers = {barrel};
        turret->lookToTargetSpeed = 6.0f;
        turret->patrulTargetSpeed = 6.0f;
        // The last two entries are unusable on purpose, one with no start point and one with no
        // length. The turret has to drop them and still scan with the west and east rays.
        turret->rayCastData = {{&Child(rays, "Ray West", {-1, 1, 0}), 8.0f},
                               {&Child(rays, "Ray East", {1, 1, 0}), 8.0f},
                               {{}, 8.0f},
                               {&Child(rays, "Ray Short", {0, 1, 0}), 0.0f}};
        turret->lookPointsParrent = &looks.GetTransform();
        root.SetActive(true);
        return *turret;
    }

    // A character of the band with 20 hit points and, as the demo's members have, a trigger box
    // of 1 x 2 x 1 for its body.
    CharacterInteractableObjectMarker& Character(const char* name, glm::vec3 at, int band) {
        engine::SceneObject& object = engine::SceneObject::Create(name);
        object.GetTransform().SetWorldPosition(at);
        engine::Collider& body = object.Add<engine::Collider>();
        body.SetSize({1.0f, 2.0f, 1.0f});
        // Raised by half its height, the box spans y 0 to 2 above the character's feet, so the
        // rays at y = 1 meet it halfway up.
        body.SetCenter({0.0f, 1.0f, 0.0f});
        body.SetTrigger(true);
        auto& marker = object.Add<CharacterInteractableObjectMarker>();
        marker.damagable = &object.Add<Damagable>();
        marker.Initialization(band, 20.0f, std::numeric_limits<float>::infinity());
        return marker;
    }

    void Step(int frames = 1) { world.StepFrames(frames, Frame); }
    void StepSeconds(double seconds) { world.StepSeconds(seconds, Frame); }
    // Needs a turret whose target point already exists, so step the world at least once after
    // making it.
    glm::vec3 Aim() const { return turret->TargetPoint()->WorldPosition(); }

    engine::LogCapture log;
    GameTestWorld world;
    std::unique_ptr<engine::ContentFolder> content;
    std::shared_ptr<BandData> bands = std::make_shared<BandData>();
    engine::SceneObject* prefab = nullptr;
    DecorationAnimationBulderPart* part = nullptr;
    TurrelShootController* barrel = nullptr;
    Turrel* turret = nullptr;
};

TEST_F(TurretTest, WhoOnARayBecomesTheTarget) {
    struct Case {
        const char* name;
        int band;
        bool behindAProp;
        bool inAZone; // a trigger without a marker around the ray's way (a sensing area)
        bool targeted;
    };
    const std::vector<Case> table = {
        {"a hostile member", GangBand, false, false, true},
        {"a member of its own band", TurretBand, false, false, false},
        {"a band it is not hostile to", NeutralBand, false, false, false},
        {"a hostile member behind a prop", GangBand, true, false, false},
        {"a hostile member inside a sensing zone", GangBand, false, true, true},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        MakeTurret(false);
        Step();
        CharacterInteractableObjectMarker& member = Character("Member", {-1, 0, 5}, c.band);
        std::vector<engine::SceneObject*> props;
        if (c.behindAProp) {
            engine::SceneObject& crate = engine::SceneObject::Create("Crate");
            props.push_back(&crate);
            // The crate fills z 1.5 to 2.5 on the west ray, ahead of the member's box, which
            // starts at z 4.5.
            crate.GetTransform().SetWorldPosition({-1, 1, 2});
            crate.Add<engine::Collider>().SetSize({1.0f, 1.0f, 1.0f});
        }
        if (c.inAZone) {
            engine::SceneObject& zone = engine::SceneObject::Create("Look Area");
            props.push_back(&zone);
            // The zone spans z 2 to 6, so the ray enters it before it reaches the member inside. A
            // trigger without a marker must not end the search.
            zone.GetTransform().SetWorldPosition({-1, 1, 4});
            engine::Collider& box = zone.Add<engine::Collider>();
            box.SetSize({4.0f, 2.0f, 4.0f});
            box.SetTrigger(true);
        }
        StepSeconds(0.12);
        EXPECT_EQ(turret->CurTarget() == &member, c.targeted);
        StepSeconds(1.0);
        EXPECT_EQ(barrel->BulletsFired() > 0, c.targeted);
        // Everything from this case is removed and two frames run, so the next case's turret
        // cannot see an old member or prop.
        engine::Destroy(turret->Object());
        engine::Destroy(member.Object());
        for (engine::SceneObject* prop : props) {
            engine::Destroy(*prop);
        }
        Step(2);
    }
    // The log spans the whole table: five cases, one turret each, one warning per turret although
    // two rays are dropped.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "of its rays have no start point or length"), 5u)
        << "the ray without a start and the one of length 0 are dropped, said per turret";
}

TEST_F(TurretTest, TheBarrelsFireOnlyOnceAimedInBurstsThroughTheirPointsInOrder) {
    MakeTurret(false);
    Step();
    CharacterInteractableObjectMarker& member = Character("Member", {1, 0, 6}, GangBand);
    // The aim goes to the middle of the body, 1 above the feet, not to the character's origin.
    const glm::vec3 aimedAt = member.GetTransform().WorldPosition() + glm::vec3(0, 1, 0);
    // The shot count is shared by all bullets, so it is zeroed here for the total of 4 checked at
    // the end to be this test's own.
    BulletBase::ResetShotCount();
    bool targeted = false;
    // Stepping single frames stops the loop on the very frame of the first bullet, which becomes
    // time zero for the waits below. The limit of 120 frames is 2 s.
    for (int i = 0; i < 120 && barrel->BulletsFired() == 0; ++i) {
        Step();
        if (turret->CurTarget() != nullptr && !targeted) {
            targeted = true;
            EXPECT_GT(glm::distance(Aim(), aimedAt), 1.0f) << "not aimed yet when first seen";
        }
        if (barrel->BulletsFired() == 0) {
            EXPECT_FALSE(turret->IsShooting());
        }
    }
    ASSERT_TRUE(targeted);
    ASSERT_EQ(barrel->BulletsFired(), 1);
    EXPECT_LT(glm::distance(Aim(), aimedAt), 1.0f) << "fires once within 1 unit";
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "'Muzzle A'"), 0u);
    // Timeline from the first bullet: at 0.25 s the second, due at 0.2 s, is out; at 0.45 s the
    // burst, over at 0.4 s, is logged; at 1.35 s the pause still runs until 1.4 s; at 1.75 s the
    // bullets due at 1.4 and 1.6 s are out.
    StepSeconds(0.25);
    EXPECT_EQ(barrel->BulletsFired(), 2) << "the second muzzle 0.2 s later";
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "turret barrel 'Barrel': burst of 2 at 'Member'"),
              0u)
        << "the burst ends after the last bullet's pause";
    StepSeconds(0.2);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "turret barrel 'Barrel': burst of 2 at 'Member'"),
              1u);
    StepSeconds(0.9);
    EXPECT_EQ(barrel->BulletsFired(), 2) << "the 1 s pause";
    StepSeconds(0.4);
    EXPECT_EQ(barrel->BulletsFired(), 4) << "the next burst after the pause";
    EXPECT_EQ(BulletBase::ShotsThisRun(), 4);
    // The base turned toward it about y only.
    const glm::vec3 forward =
        turret->turretRotateParts[0].rotationLimit.Get()->GetTransform().Forward();
    EXPECT_NEAR(forward.y, 0.0f, 1e-3f);
    // The member stands at x = 1 and the base at x = 0, so turning toward it gives a positive x.
    EXPECT_GT(forward.x, 0.0f);
}

TEST_F(TurretTest, ALostTargetStopsTheBarrelsAndTheAimHoldsBeforeThePatrolWraps) {
    MakeTurret(false);
    Step();
    CharacterInteractableObjectMarker& member = Character("Member", {-1, 0, 5}, GangBand);
    StepSeconds(1.5);
    ASSERT_TRUE(turret->IsShooting());
    // Far from both rays, which run along x = -1 and x = 1 and end at z = 8.
    member.GetTransform().SetWorldPosition({20, 0, 20});
    StepSeconds(0.12);
    EXPECT_EQ(turret->CurTarget(), nullptr);
    EXPECT_FALSE(turret->IsShooting());
    EXPECT_FALSE(barrel->IsFiring());
    const int fired = barrel->BulletsFired();
    const glm::vec3 held = Aim();
    // With the 0.12 s before it this makes 2.82 s, still inside the 3 s hold.
    StepSeconds(2.7);
    EXPECT_LT(glm::distance(Aim(), held), 1e-4f) << "held 3 s where the target was";
    EXPECT_EQ(barrel->BulletsFired(), fired) << "never at what the scan lost";
    // Then the patrol: look points in turn, back to the first after the last.
    std::vector<int> goals;
    for (int i = 0; i < 900 && goals.size() < 4; ++i) {
        Step();
        // The index may briefly equal the list's size, 2, before it wraps. The remainder folds
        // that into 0, so it is not taken for a third goal.
        const int index = turret->CurPatrulTargetIndex();
        ASSERT_LE(index, 2) << "the index never runs past the list";
        // Only changes of goal are recorded. Four entries show a full round and the start of the
        // next, within at most 15 s.
        if (goals.empty() || goals.back() != index % 2) {
            goals.push_back(index % 2);
        }
    }
    ASSERT_EQ(goals.size(), 4u);
    EXPECT_NE(goals[0], goals[1]);
    EXPECT_EQ(goals[0], goals[2]) << "wraps";
    EXPECT_NE(goals[2], goals[3]);
    EXPECT_TRUE(turret->IsShowVisualizers());
}

TEST_F(TurretTest, ANewTargetStopsTheBarrelsUntilTheyAreAimedAtIt) {
    MakeTurret(false);
    Step();
    CharacterInteractableObjectMarker& first = Character("First", {-1, 0, 5}, GangBand);
    StepSeconds(1.5);
    ASSERT_TRUE(turret->IsShooting());
    ASSERT_EQ(barrel->CurTarget(), &first.GetTransform());
    // The first leaves the west ray as a second steps onto the east one, far off the aim.
    first.GetTransform().SetWorldPosition({20, 0, 20});
    // The box begins at z = 7, just inside the ray's length of 8. From the first's middle (-1, 1,
    // 5) to the second's (1, 1, 7.5) is about 3.2 units, well over the 1 unit that allows fire.
    CharacterInteractableObjectMarker& second = Character("Second", {1, 0, 7.5f}, GangBand);
    StepSeconds(0.12);
    ASSERT_EQ(turret->CurTarget(), &second);
    EXPECT_NE(barrel->CurTarget(), &first.GetTransform()) << "no barrel keeps the lost target";
    StepSeconds(1.0);
    EXPECT_TRUE(turret->IsShooting());
    EXPECT_EQ(barrel->CurTarget(), &second.GetTransform());
}

TEST_F(TurretTest, AnUnbuiltTurretDoesNothingAndOneWithoutLookPointsKeepsItsAim) {
    MakeTurret(true, false);
    CharacterInteractableObjectMarker& member = Character("Member", {-1, 0, 5}, GangBand);
    Step();
    ASSERT_NE(turret->TargetPoint(), nullptr);
    const glm::vec3 start = Aim();
    StepSeconds(1.0);
    EXPECT_FALSE(turret->IsBuilded());
    EXPECT_EQ(turret->CurTarget(), nullptr);
    EXPECT_EQ(barrel->BulletsFired(), 0);
    EXPECT_LT(glm::distance(Aim(), start), 1e-4f);
    // The member has stood on the ray all along, so this event alone makes the difference between
    // no target and a target.
    part->OnBuild.Raise();
    StepSeconds(0.12);
    EXPECT_EQ(turret->CurTarget(), &member);
    member.GetTransform().SetWorldPosition({20, 0, 20});
    // Waits past the 3 s hold before sampling, so the stillness checked next comes from having no
    // look points and not from the hold.
    StepSeconds(3.5);
    const glm::vec3 held = Aim();
    StepSeconds(1.0);
    EXPECT_LT(glm::distance(Aim(), held), 1e-4f) << "no look points: it keeps its aim";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no look points; it keeps its aim"), 1u);
}

} // namespace
} // namespace game_tests
