// The object pool: reuse, placement, activation on spawn and deactivation on despawn, delayed
// despawns in game time, pre-filling, and instances destroyed behind the pool's back.

#include "engine/core/Clone.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "engine/routine/Waits.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counts its callbacks and runs a routine that ticks once per frame while it lives.
class Probe final : public engine::Component {
public:
    int wakes = 0;
    int enables = 0;
    int disables = 0;
    int ticks = 0;
    // Taken inside the enable callback, so a test can tell an instance placed before activation
    // from one merely placed before Spawn returned.
    glm::vec3 positionWhenEnabled{0.0f};

    void OnWake() override { ++wakes; }
    void OnEnabled() override {
        ++enables;
        positionWhenEnabled = GetTransform().WorldPosition();
        // Each enable starts a new routine. If the one from an earlier use survived the despawn, a
        // reused instance would tick twice per frame.
        StartRoutine(Tick());
    }
    void OnDisabled() override { ++disables; }

private:
    engine::Routine Tick() {
        while (true) {
            // The wait comes before the count, so the spawn itself adds no tick and the total
            // equals the frames stepped since the enable.
            co_await engine::NextFrame{};
            ++ticks;
        }
    }
};

// glm takes w first, so this is the rotation by zero degrees.
const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);

// GoogleTest builds a new fixture for each test, so every test starts with its own engine and
// template, and counts begin from zero.
class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPoolTest() {
        // A template, as content makes them: outside every scene, so it never wakes itself.
        prefab = &engine.GetWorld().CreateDetached("Puff", nullptr);
        // Clones of the template carry their own Probe, so the counters a test reads belong to one
        // instance and not to the template.
        prefab->Add<Probe>();
    }
    engine::ObjectPool& Pool() { return engine::ObjectPool::Shared(); }
    // Steps whole frames of 1/60 s, which lets delays be counted in frames: 0.5 s is 30 of them.
    void Frames(int count) { engine.StepFrames(count, 1.0 / 60.0); }

    engine::Engine engine;
    engine::SceneObject* prefab = nullptr;
};

TEST_F(ObjectPoolTest, SpawnPlacesAndActivatesDespawnDeactivatesAndStopsRoutines) {
    engine::SceneObject& puff = Pool().Spawn(*prefab, {1.0f, 2.0f, 3.0f}, identity);
    // The reference stays usable after the despawn below, because a despawned instance is
    // deactivated and kept, not destroyed.
    Probe& probe = *puff.Find<Probe>();
    EXPECT_TRUE(puff.IsActiveInScene());
    EXPECT_EQ(probe.positionWhenEnabled, glm::vec3(1.0f, 2.0f, 3.0f))
        << "placed before its enable runs";
    Frames(3);
    EXPECT_EQ(probe.ticks, 3);

    Pool().Despawn(puff);
    EXPECT_FALSE(puff.IsActiveInScene());
    EXPECT_EQ(probe.disables, 1);
    Frames(3);
    EXPECT_EQ(probe.ticks, 3) << "its routine stopped with the despawn";
    EXPECT_EQ(Pool().FreeCount(*prefab), 1);
    EXPECT_EQ(Pool().SpawnedCount(*prefab), 0);
}

TEST_F(ObjectPoolTest, AFreeInstanceIsReusedAndEnabledAfreshAtItsNewPlace) {
    engine::SceneObject& first = Pool().Spawn(*prefab, {1.0f, 0.0f, 0.0f}, identity);
    Pool().Despawn(first);

    glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    engine::SceneObject& second = Pool().Spawn(*prefab, {5.0f, 0.0f, 0.0f}, turned);
    EXPECT_EQ(&second, &first) << "no new clone while one is free";
    Probe& probe = *second.Find<Probe>();
    EXPECT_EQ(probe.wakes, 1) << "the wake runs once per instance";
    EXPECT_EQ(probe.enables, 2) << "the enable runs on every spawn";
    EXPECT_EQ(probe.positionWhenEnabled, glm::vec3(5.0f, 0.0f, 0.0f));
    // The dot product of two unit quaternions is 1 when they are the same orientation. Had the
    // instance kept its identity rotation, it would be cos 45°, about 0.707.
    EXPECT_NEAR(glm::dot(second.GetTransform().WorldRotation(), turned), 1.0f, 1e-5f);
    // The first use was despawned before any frame ran, so it added no ticks. Both ticks come from
    // the second enable, and a leftover routine would make it four.
    Frames(2);
    EXPECT_EQ(probe.ticks, 2) << "its routine started again";

    // The only instance is out again, so the free list is empty and this spawn has to clone.
    engine::SceneObject& third = Pool().Spawn(*prefab, {}, identity);
    EXPECT_NE(&third, &first) << "the pool grows when nothing is free";
    EXPECT_EQ(Pool().SpawnedCount(*prefab), 2);
}

TEST_F(ObjectPoolTest, SpawnsUnderAParentOrInAnOwnersLocalSpace) {
    engine::SceneObject& owner = engine::SceneObject::Create("Owner");
    // The owner is both moved and scaled, so that a world position and a local one give different
    // results below.
    owner.GetTransform().SetWorldPosition({10.0f, 0.0f, 0.0f});
    owner.GetTransform().SetLocalScale(glm::vec3(2.0f));

    // Spawn reads the position as a world one even with a parent: the instance lands at x = 11,
    // which is 0.5 in the owner's space, since 10 + 2 * 0.5 = 11.
    engine::SceneObject& atWorld =
        Pool().Spawn(*prefab, {11.0f, 0.0f, 0.0f}, identity, &owner.GetTransform());
    EXPECT_EQ(atWorld.GetTransform().Parent(), &owner.GetTransform());
    EXPECT_NEAR(atWorld.GetTransform().WorldPosition().x, 11.0f, 1e-5f);

    // SpawnLocal reads the position in the owner's space, so x = 1 becomes 10 + 2 * 1 = 12 in the
    // world.
    engine::SceneObject& local =
        Pool().SpawnLocal(*prefab, owner.GetTransform(), {1.0f, 0.0f, 0.0f}, identity);
    EXPECT_EQ(local.GetTransform().Parent(), &owner.GetTransform());
    EXPECT_EQ(local.GetTransform().LocalPosition(), glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(local.GetTransform().WorldPosition().x, 12.0f, 1e-5f) << "scaled by the owner";

    Pool().Despawn(local);
    // If a free instance stayed under its last owner, destroying that owner would take the waiting
    // instance with it.
    EXPECT_EQ(local.GetTransform().Parent(), nullptr) << "a free instance belongs to no owner";
}

TEST_F(ObjectPoolTest, ADelayedDespawnRunsOnGameTimeAndOnlyForItsOwnUse) {
    engine::SceneObject& puff = Pool().Spawn(*prefab, {}, identity);
    Pool().Despawn(puff, 0.5f);
    Frames(29); // 0.483 s
    EXPECT_TRUE(Pool().IsSpawned(puff));
    // The thirtieth frame brings game time to 0.5 s, where the delay ends.
    Frames(1);
    EXPECT_FALSE(Pool().IsSpawned(puff));

    // Despawned early and spawned again: the old delay must not cut the new use short.
    engine::SceneObject& again = Pool().Spawn(*prefab, {}, identity);
    // Asserted rather than expected: the stale delay can only hit the new use if it is the same
    // instance.
    ASSERT_EQ(&again, &puff);
    // The delayed despawn is still pending when the immediate one ends this use, and no frame runs
    // before the next spawn.
    Pool().Despawn(again, 0.5f);
    Pool().Despawn(again);
    engine::SceneObject& third = Pool().Spawn(*prefab, {}, identity);
    ASSERT_EQ(&third, &puff);
    // 40 frames are 0.667 s, well past the 0.5 s of the old delay, so a despawn not tied to its
    // own use would have struck by now.
    Frames(40);
    EXPECT_TRUE(Pool().IsSpawned(third));

    engine.GetClock().SetTimeScale(0.0f);
    Pool().Despawn(third, 0.1f);
    // At normal speed these 30 frames would be 0.5 s, five times the delay. With a time scale of
    // zero, no game time passes.
    Frames(30);
    EXPECT_TRUE(Pool().IsSpawned(third)) << "paused game time holds the despawn";
}

TEST_F(ObjectPoolTest, PrefillMakesFreeInstancesThatSpawnWithoutCloning) {
    Pool().Prefill(*prefab, 3);
    EXPECT_EQ(Pool().FreeCount(*prefab), 3);
    // The count is a target for free instances, not a number to add: three are already free, so
    // asking for two changes nothing.
    Pool().Prefill(*prefab, 2);
    EXPECT_EQ(Pool().FreeCount(*prefab), 3) << "pre-filling tops up, never shrinks";

    // Counted after the pre-fill, so a clone made by one of the three spawns would raise it.
    std::size_t objects = engine.GetWorld().ObjectCount();
    std::vector<engine::SceneObject*> spawned;
    for (int i = 0; i < 3; ++i) {
        spawned.push_back(&Pool().Spawn(*prefab, {}, identity));
        EXPECT_TRUE(spawned.back()->IsActiveInScene());
    }
    EXPECT_EQ(engine.GetWorld().ObjectCount(), objects);
    EXPECT_EQ(Pool().FreeCount(*prefab), 0);
}

TEST_F(ObjectPoolTest, InstancesDestroyedWithTheirParentAreForgottenNotReused) {
    engine::SceneObject& owner = engine::SceneObject::Create("Owner");
    engine::SceneObject& child = Pool().SpawnLocal(*prefab, owner.GetTransform(), {}, identity);
    // A plain reference would dangle once the owner is destroyed. The Ref reads null instead,
    // which shows that the child is gone.
    engine::Ref<engine::SceneObject> childRef = &child;
    // Left pending on purpose: its 60 frames end within the 91 stepped below, when the child no
    // longer exists.
    Pool().Despawn(child, 1.0f);
    engine::Destroy(owner);
    Frames(1);
    ASSERT_EQ(childRef.Get(), nullptr);

    Frames(90); // the delayed despawn finds nothing to free
    EXPECT_EQ(Pool().FreeCount(*prefab), 0);
    engine::SceneObject& fresh = Pool().Spawn(*prefab, {}, identity);
    EXPECT_TRUE(fresh.IsActiveInScene());
    // Only the fresh instance counts as spawned; the destroyed child must not linger in the total.
    EXPECT_EQ(Pool().SpawnedCount(*prefab), 1);
}

// Owners that die with their pooled children, round after round: the records of those children
// are dropped, so the records stay within twice the instances alive at once.
TEST_F(ObjectPoolTest, RecordsOfInstancesDestroyedWhileOutAreDropped) {
    constexpr int batch = 50;
    for (int round = 0; round < 20; ++round) {
        engine::SceneObject& owner = engine::SceneObject::Create("Owner");
        for (int i = 0; i < batch; ++i) {
            Pool().SpawnLocal(*prefab, owner.GetTransform(), {}, identity);
        }
        engine::Destroy(owner);
        Frames(1);
    }
    EXPECT_EQ(Pool().SpawnedCount(*prefab), 0);
    // The rounds make 20 * 50 = 1000 instances, of which 50 are alive at once. Without dropping,
    // the records would reach 1000 instead of staying within 100.
    EXPECT_LE(Pool().RecordCount(), 2 * batch);

    // What is left still works: a despawned instance is reused, a new one is made beside it.
    engine::SceneObject& first = Pool().Spawn(*prefab, {}, identity);
    Pool().Despawn(first);
    EXPECT_EQ(Pool().FreeCount(*prefab), 1);
    EXPECT_EQ(&Pool().Spawn(*prefab, {}, identity), &first);
    Pool().Spawn(*prefab, {}, identity);
    EXPECT_EQ(Pool().SpawnedCount(*prefab), 2);
}

TEST_F(ObjectPoolTest, FreeInstancesDestroyedWhileWaitingAreNeverHandedOut) {
    engine::SceneObject& puff = Pool().Spawn(*prefab, {}, identity);
    Pool().Despawn(puff);
    engine::Ref<engine::SceneObject> puffRef = &puff;
    // Destroyed directly, without telling the pool, while it waits in the free list. The pool has
    // to notice by itself before it counts or hands out instances.
    engine::Destroy(puff);
    Frames(1);
    ASSERT_EQ(puffRef.Get(), nullptr);

    EXPECT_EQ(Pool().FreeCount(*prefab), 0);
    engine::SceneObject& fresh = Pool().Spawn(*prefab, {}, identity);
    EXPECT_TRUE(fresh.IsAlive());
    EXPECT_TRUE(fresh.IsActiveInScene());
}

TEST_F(ObjectPoolTest, DoubleDespawnsAndStrangersAreHandledOnce) {
    engine::LogCapture log;
    engine::SceneObject& puff = Pool().Spawn(*prefab, {}, identity);
    Pool().Despawn(puff);
    // The second despawn finds the instance already free: it adds a warning but no second entry.
    // Two entries would let two callers share one instance.
    Pool().Despawn(puff);
    EXPECT_EQ(Pool().FreeCount(*prefab), 1) << "listed once, so never handed out twice";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);

    engine::SceneObject& stranger = engine::SceneObject::Create("Stranger");
    engine::Ref<engine::SceneObject> strangerRef = &stranger;
    Pool().Despawn(stranger);
    Frames(1);
    EXPECT_EQ(strangerRef.Get(), nullptr) << "not the pool's: destroyed";
    // The capture covers the whole test, so this is the earlier warning plus one for the stranger.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
}

TEST_F(ObjectPoolTest, TheSharedPoolOutlivesSceneLoadsButNotItsEngine) {
    engine::ObjectPool& pool = Pool();
    EXPECT_EQ(&Pool(), &pool);
    EXPECT_TRUE(pool.Object().IsActiveInScene());
    // The pool's object belongs to the engine's kept scene, so its lifetime is tied to that scene
    // and not to one that content loads.
    EXPECT_EQ(pool.Object().GetScene(), &engine.Scenes().KeptScene());
}

} // namespace
