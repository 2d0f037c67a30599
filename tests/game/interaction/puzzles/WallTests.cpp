// Breakable walls and the saved blast: a blast in reach breaks the wall once, throws its parts,
// raises its event once and hides it 6 s later; a saved charge blows again one frame after it
// starts over a restart of the store, hitting what stands in reach and breaking a new wall again;
// a wall that no saved charge reaches stays whole.

#include "tests/game/interaction/puzzles/ChargeWorld.h"

#include "engine/content/ContentTypes.h"
#include "engine/content/RegisterContent.h"
#include "engine/core/Engine.h"
#include "game/foundation/save/SaveLoadSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Counts the raises of the wall's wired event.
class WallEventCounter final : public engine::Component {
public:
    int count = 0;
    void Count() { ++count; }
};
RECORD_NO_FIELDS(WallEventCounter);

namespace charge_tests {
namespace {

// Plain pointers into the scene that own nothing; they must not be followed once the wall's object
// is destroyed.
struct WallRig {
    DamagableWall* wall = nullptr;
    engine::SceneObject* whole = nullptr;
    engine::Collider* blocking = nullptr;
    engine::SceneObject* parts = nullptr;
    std::vector<engine::Rigidbody*> bodies;
    WallEventCounter* counter = nullptr;
};

WallRig MakeWall(glm::vec3 at, int partCount = 3) {
    // A static initialiser runs once per process, so several walls and tests share a single
    // registration of the type and its operation.
    static const bool registered = [] {
        engine::RegisterContentComponent<WallEventCounter>("WallEventCounter");
        engine::RegisterContentOperation<WallEventCounter>("Count", &WallEventCounter::Count);
        return true;
    }();
    (void)registered;
    WallRig rig;
    engine::SceneObject& root = engine::SceneObject::Create("Wall");
    root.SetActive(false);
    root.GetTransform().SetWorldPosition(at);
    // The collider, hit points and marker sit on this child while the wall component sits on the
    // root, so the break can switch the child off and leave the wall running to hide itself later.
    rig.whole = &engine::SceneObject::Create("Whole", &root.GetTransform());
    rig.blocking = &rig.whole->Add<engine::Collider>();
    rig.blocking->SetSize({0.5f, 2.0f, 4.0f});
    auto& hitPoints = rig.whole->Add<Damagable>();
    auto& marker = rig.whole->Add<DamagableInteractableObjectMarker>();
    marker.damagable = &hitPoints;
    rig.parts = &engine::SceneObject::Create("Parts", &root.GetTransform());
    for (int i = 0; i < partCount; ++i) {
        engine::SceneObject& part = engine::SceneObject::Create("Part", &rig.parts->GetTransform());
        // The offset of -1 centres exactly three parts, at z = -1, 0 and 1. Being 0.9 deep, they
        // leave gaps of 0.1 and do not start out overlapping.
        part.GetTransform().SetLocalPosition({0.0f, 0.0f, static_cast<float>(i) - 1.0f});
        rig.bodies.push_back(&part.Add<engine::Rigidbody>());
        part.Add<engine::Collider>().SetSize({0.5f, 2.0f, 0.9f});
    }
    rig.counter = &root.Add<WallEventCounter>();
    rig.wall = &root.Add<DamagableWall>();
    rig.wall->fullWall = &rig.whole->GetTransform();
    rig.wall->partedWall = &rig.parts->GetTransform();
    rig.wall->wallMainCollider = rig.blocking;
    rig.wall->damagableInteractableObjectMarker = &marker;
    // The event is wired by looking up the operation by type and name. The name must match the
    // registration above, since the result is dereferenced at once.
    rig.wall->OnDestroyEvent.Add(*rig.counter, *engine::ContentTypes::FindOperation(
                                                   engine::TypeOf<WallEventCounter>(), "Count"));
    root.SetActive(true);
    return rig;
}

TEST(Wall, ABlastInReachBreaksItOnceThrowsItsPartsAndHidesItSixSecondsLater) {
    ChargeWorld world;
    // At 3 m of 20 the blast deals 100 - 80 * 0.15 = 88, far more than the wall's single hit
    // point.
    WallRig rig = MakeWall(Away + glm::vec3(3.0f, 0.0f, 0.0f));
    TNTController& charge = world.MakeCharge({});
    world.Step(2);
    ASSERT_TRUE(rig.whole->IsActiveSelf());
    ASSERT_FALSE(rig.parts->IsActiveSelf()) << "the parts wait hidden";
    EXPECT_EQ(rig.wall->wallParts.size(), 3u) << "inactive parts collected too";
    // MakeWall sets no hit points, so this value shows that the wall's own start has run.
    EXPECT_EQ(rig.whole->Find<Damagable>()->MaxHP(), 1.0f);

    charge.Explosion();
    world.Step(2);
    EXPECT_TRUE(rig.wall->IsBroken());
    EXPECT_FALSE(rig.blocking->IsEnabled());
    EXPECT_FALSE(rig.whole->IsActiveSelf());
    EXPECT_TRUE(rig.parts->IsActiveSelf());
    EXPECT_EQ(rig.counter->count, 1);
    world.Step(2);
    for (engine::Rigidbody* body : rig.bodies) {
        // The wall stands along +x from the charge, so a push away from it appears as positive x
        // velocity.
        EXPECT_GT(body->Velocity().x, 0.5f) << "thrown away from the charge";
    }
    // A second hit on the broken wall changes nothing.
    rig.whole->Find<Damagable>()->Damage(5.0f, false);
    EXPECT_EQ(rig.counter->count, 1);

    // Four frames have passed since the blast, so the checks below fall at about 2.87 s, 4.37 s
    // and 6.17 s: just before the shrinking, in the middle of it and after the end.
    world.StepSeconds(2.8); // about 3 s after the break: shrinking starts
    EXPECT_GT(rig.bodies[0]->GetTransform().LocalScale().x, 0.9f);
    world.StepSeconds(1.5);
    const float shrinking = rig.bodies[0]->GetTransform().LocalScale().x;
    EXPECT_LT(shrinking, 0.9f);
    EXPECT_GT(shrinking, 0.01f);
    EXPECT_TRUE(rig.wall->Object().IsActiveSelf());
    world.StepSeconds(1.8); // past 6 s
    EXPECT_FALSE(rig.wall->Object().IsActiveSelf()) << "off 6 s after the break";
    // The tolerance equals the expected value, so roughly 0 to 0.0002 passes.
    EXPECT_NEAR(rig.bodies[0]->GetTransform().LocalScale().x, 0.0001f, 1e-4f);
}

TEST(Wall, ASavedBlastBlowsAgainOneFrameAfterStartOverARestartAndBreaksANewWall) {
    ChargeWorld world;
    {
        WallRig first = MakeWall(Away + glm::vec3(3.0f, 0.0f, 0.0f));
        TNTController& charge = world.MakeCharge({"saved"});
        world.Step(2);
        charge.StartExplosion();
        // Covers the 5 s count-down and the extra frame before the blast, with time to spare.
        world.StepSeconds(5.5);
        ASSERT_TRUE(first.wall->IsBroken());
        // Clears the broken wall away, because the next one is built on the same spot.
        engine::Destroy(first.wall->Object());
        world.Step();
    }
    // After reopening, the record has to come from the store and not from anything the first
    // charge left in memory.
    world.w.world.ReopenStore();
    EXPECT_EQ(world.w.world.Stored("saved"), R"({"isExplosion":true})");

    // The walls and the target are built before the charge, so they are already in place when its
    // blast comes one frame after its start.
    WallRig again = MakeWall(Away + glm::vec3(3.0f, 0.0f, 0.0f));
    WallRig beyond = MakeWall(Away + glm::vec3(40.0f, 0.0f, 0.0f));
    // Placed along z, away from the walls on the x axis. Its 10 m are half the range, hence the
    // damage of 60 below.
    Target& standing = world.MakeTarget("Standing", Away + glm::vec3(0.0f, 0.0f, 10.0f));
    const float heroHp = world.w.rig->hitPoints->CurHPCount();
    // The same id as the first charge, which is how this one finds the saved blast.
    TNTController& reloaded = world.MakeCharge({"saved"});
    engine::Ref<TNTController> held(reloaded);
    world.Step(); // the charge starts
    // The saved record already blocks use at the start, while the wall is still whole; this pins
    // the blast to the following frame.
    EXPECT_FALSE(reloaded.isCanUse);
    EXPECT_FALSE(again.wall->IsBroken());
    world.Step(); // one frame later: the blast
    // From here on `reloaded` refers to a destroyed object, so the check goes through `held`.
    EXPECT_EQ(held.Get(), nullptr) << "blown and gone";
    EXPECT_TRUE(again.wall->IsBroken());
    EXPECT_EQ(again.counter->count, 1);
    EXPECT_EQ(standing.hits, (std::vector<float>{60.0f})) << "what stands in reach is hit";
    EXPECT_FALSE(beyond.wall->IsBroken()) << "a wall no saved charge reaches stays whole";
    EXPECT_TRUE(beyond.whole->IsActiveSelf());
    EXPECT_EQ(world.w.rig->hitPoints->CurHPCount(), heroHp) << "the hero stands far off";
    EXPECT_EQ(world.shown, 0) << "a blown charge never offered the button";
}

} // namespace
} // namespace charge_tests
