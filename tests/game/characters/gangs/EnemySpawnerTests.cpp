// The spawner over a character in code: a spot with the character below it and a body mesh below
// that. Deaths are the character's own event, raised as its death handling raises it; a camera's
// view is each renderer's headless "seen" flag.

#include "tests/game/characters/gangs/GangWorld.h"
#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/characters/gangs/EnemySpawner.h"
#include "game/foundation/tools/SceneTools.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <vector>

namespace game_tests {
namespace {

// Kills a bare character by its event and watches, by the world's clock, when the spawner brings
// it back. A death starts a wait that ends once the timeout has passed and both the spawn point
// and the body are out of view. The character's OnRespawn then adds the time to respawnedAt, which
// the tests compare with the time of death. The second fixture puts the spawner on a complete gang
// member, where lost hit points cause the death and the member's own respawn has to restore it.
class EnemySpawnerTest : public ::testing::Test {
protected:
    EnemySpawnerTest() {
        engine::SceneObject& spot = engine::SceneObject::Create("Gang spot");
        spot.GetTransform().SetWorldPosition({4.0f, 0.0f, -2.0f});
        engine::SceneObject& member =
            engine::SceneObject::Create("Gang Member", &spot.GetTransform());
        character = &member.Add<AICharacterController>();
        engine::SceneObject& body = engine::SceneObject::Create("Body", &member.GetTransform());
        bodyMesh = &body.Add<engine::MeshView>();
        bodyMesh->SetMesh("Gang_Body");
        // Added when the character and its body mesh are already below the spot, so its start
        // finds both. The frame stepped at the end of the constructor lets that start run.
        spawner = &spot.Add<EnemySpawner>();
        character->OnRespawn.Subscribe([this] { respawnedAt.push_back(Now()); });
        world.StepFrames(1);
    }

    double Now() { return world.Engine().GetClock().Time(); }
    // What the character's death handling does: mark it dead, then raise OnDeath.
    void Kill() {
        // Set before the event, so a listener that asks during the event already finds the
        // character dead. Hit points are not involved in this fixture.
        character->isDeath = true;
        character->OnDeath.Raise();
    }
    // Gives the bare spawn point something to draw, so that the camera's flag decides for it.
    engine::MeshView& SpawnPointGround() {
        // The point carries a renderer from the start, but without a mesh it counts as unseen.
        // Once it has one, the renderer's camera flag decides, and the point begins in view.
        auto* helper = dynamic_cast<engine::MeshView*>(
            spawner->SpawnPointVisibleChecker()->Renderers()[0].Get());
        helper->SetMesh("Ground");
        return *helper;
    }

    GameTestWorld world;
    AICharacterController* character = nullptr;
    engine::MeshView* bodyMesh = nullptr;
    EnemySpawner* spawner = nullptr;
    std::vector<double> respawnedAt;
};

TEST_F(EnemySpawnerTest, StartMakesTheSpawnPointAndWatchesTheBodysFirstRenderer) {
    VisibleChecker* point = spawner->SpawnPointVisibleChecker();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->Object().Name(), "EnemySpawnpoint");
    EXPECT_EQ(point->GetTransform().WorldPosition(), glm::vec3(4.0f, 0.0f, -2.0f));
    EXPECT_EQ(point->GetTransform().Parent(), nullptr) << "it stays put when the spot moves";
    EXPECT_FALSE(point->IsVisibleInCamera()) << "a bare point has nothing to be seen by";

    ASSERT_NE(spawner->CharacterVisibleChecker(), nullptr);
    // The checker sits on the body's own object, not on the character above it, since it is the
    // renderer there that can be seen.
    EXPECT_EQ(&spawner->CharacterVisibleChecker()->Object(), &bodyMesh->Object());
    EXPECT_TRUE(spawner->CharacterVisibleChecker()->IsVisibleInCamera());
}

TEST_F(EnemySpawnerTest, AnUnseenCharacterComesBackWhenTheTimeoutHasPassed) {
    struct Case {
        const char* name;
        float timeout; // < 0: the default
        double expected;
    };
    // The default case has to come first: the second one writes spawnTimeout on the shared spawner
    // and nothing puts the default back.
    const std::vector<Case> cases = {{"default", -1.0f, 30.0}, {"editor", 5.0f, 5.0}};
    for (const Case& c : cases) {
        respawnedAt.clear();
        if (c.timeout >= 0.0f) {
            spawner->spawnTimeout = c.timeout;
        }
        // Hidden before the death, so the timeout alone decides. The checks fall a tenth of a
        // second on either side of it: dead at 29.9 s and alive at 30.1 s, or 4.9 s and 5.1 s in
        // the second case.
        bodyMesh->SetVisibleToCamera(false);
        Kill();
        const double diedAt = Now();
        world.StepSeconds(c.expected - 0.1);
        EXPECT_TRUE(character->isDeath) << c.name << ": never earlier than the timeout";
        world.StepSeconds(0.2);
        EXPECT_FALSE(character->isDeath) << c.name;
        ASSERT_EQ(respawnedAt.size(), 1u) << c.name;
        EXPECT_GE(respawnedAt[0] - diedAt, c.expected) << c.name;
    }
}

TEST_F(EnemySpawnerTest, ACharacterKilledInViewWaitsUntilBothPointAndBodyAreOffCamera) {
    engine::MeshView& ground = SpawnPointGround();
    Kill();
    // Longer than the default 30 s, so from here on the timeout has passed and only visibility
    // holds the character back.
    world.StepSeconds(40.0);
    EXPECT_TRUE(character->isDeath) << "its body is still seen";

    bodyMesh->SetVisibleToCamera(false);
    world.StepSeconds(10.0);
    EXPECT_TRUE(character->isDeath) << "the spawn point is still seen";

    // The two swap places: the point is now hidden and the body seen. Each has been out of view at
    // some time, but the wait needs both hidden at the same moment and does not remember the
    // earlier one.
    ground.SetVisibleToCamera(false);
    bodyMesh->SetVisibleToCamera(true);
    world.StepSeconds(10.0);
    EXPECT_TRUE(character->isDeath) << "the body came back into view";

    bodyMesh->SetVisibleToCamera(false);
    // Two frames are enough, because the wait looks again as it runs and does not start another
    // timeout when the view clears.
    world.StepFrames(2);
    EXPECT_FALSE(character->isDeath);
    EXPECT_EQ(respawnedAt.size(), 1u);
}

TEST_F(EnemySpawnerTest, ASecondDeathRestartsTheWait) {
    bodyMesh->SetVisibleToCamera(false);
    Kill();
    const double firstDeath = Now();
    world.StepSeconds(20.0);
    // The character is still dead here, so this raises OnDeath a second time during the first
    // wait. Left alone, that first wait would end 30 s after the first death, which is 10 s from
    // now.
    Kill();
    const double secondDeath = Now();
    world.StepSeconds(29.0);
    EXPECT_TRUE(character->isDeath) << "30 s after the first death, 29 s after the second";
    // This makes 30.2 s since the second death and 50.2 s since the first. Exactly one respawn
    // shows that a single wait was left.
    world.StepSeconds(1.2);
    EXPECT_FALSE(character->isDeath);
    ASSERT_EQ(respawnedAt.size(), 1u) << "the first wait was stopped, not left to run";
    EXPECT_GE(respawnedAt[0] - secondDeath, 30.0);
    EXPECT_GE(respawnedAt[0] - firstDeath, 50.0);
}

TEST_F(EnemySpawnerTest, AfterDisableRespawnALaterDeathStaysDeadButARunningWaitEnds) {
    bodyMesh->SetVisibleToCamera(false);
    Kill();
    world.StepSeconds(10.0);
    spawner->DisableRespawn();
    EXPECT_FALSE(spawner->RespawnAvailable());
    // With the 10 s before it this makes 31 s, just past the timeout. DisableRespawn() is checked
    // when a death arrives, not by a wait already under way.
    world.StepSeconds(21.0);
    EXPECT_FALSE(character->isDeath) << "the wait that had begun is not stopped";

    Kill();
    world.StepSeconds(100.0);
    EXPECT_TRUE(character->isDeath);
    EXPECT_EQ(respawnedAt.size(), 1u);
    // No wait was started for the second death, rather than one that started and never finished.
    EXPECT_FALSE(spawner->SpawnRoutine().IsRunning());
}

TEST_F(EnemySpawnerTest, ADestroyedSpawnerStopsItsWaitAndNoLongerListens) {
    bodyMesh->SetVisibleToCamera(false);
    Kill();
    world.StepSeconds(5.0);
    // Kept in a local, because the spawner that hands it out is destroyed a few lines below and
    // the handle is still asked afterwards.
    const engine::RoutineHandle wait = spawner->SpawnRoutine();
    ASSERT_TRUE(wait.IsRunning());
    engine::Ref<VisibleChecker> point(spawner->SpawnPointVisibleChecker());
    // Only the component is destroyed. The spot, the character and its event stay, so a listener
    // left behind would still be called by the next death.
    engine::Destroy(*spawner);
    world.StepFrames(1);
    EXPECT_FALSE(wait.IsRunning());
    EXPECT_EQ(point.Get(), nullptr) << "the spawn point goes with its spawner";

    world.StepSeconds(40.0);
    EXPECT_TRUE(character->isDeath);
    // Respawned by hand so that it can die once more. This call accounts for the single entry
    // expected in respawnedAt at the end.
    character->Respawn({0.0f, 0.0f, 0.0f});
    Kill();
    world.StepSeconds(40.0);
    EXPECT_TRUE(character->isDeath) << "a death after the spawner is gone is nobody's business";
    EXPECT_EQ(respawnedAt.size(), 1u) << "only the respawn asked for by hand";
}

TEST_F(EnemySpawnerTest, ACharacterDestroyedWhileItWaitsIsNotBroughtBack) {
    bodyMesh->SetVisibleToCamera(false);
    Kill();
    // The character goes while the spot and its spawner remain. The wait must notice this when its
    // 30 s are over, and end without a respawn instead of running on.
    engine::Destroy(character->Object());
    world.StepSeconds(31.0);
    EXPECT_TRUE(respawnedAt.empty());
    EXPECT_FALSE(spawner->SpawnRoutine().IsRunning());
}

} // namespace
} // namespace game_tests

namespace gang_tests {
namespace {

// A whole gang member with a spawner on its own object: it dies of its hit points and comes back
// through its own respawn.
class GangSpawnerTest : public GangWorld {
protected:
    // What the body setup adds beside the gang. Both pointers are filled while MakeGang runs,
    // before the member starts.
    struct Spawned {
        Gang gang;
        EnemySpawner* spawner = nullptr;
        engine::MeshView* mesh = nullptr;
    };

    Spawned MakeSpawned(const std::string& name, glm::vec3 at) {
        Spawned s;
        GangOptions options{.at = at};
        // Holds s by reference, which is fine because it runs inside MakeGang while s is alive. It
        // must work on the Gang it is given: s.gang is assigned only when MakeGang returns, and
        // that assignment leaves the two pointers set here untouched.
        options.beforeStart = [&s](Gang& g) {
            engine::SceneObject& body =
                engine::SceneObject::Create("Body", &g.root->GetTransform());
            s.mesh = &body.Add<engine::MeshView>();
            s.mesh->SetMesh("Gang_Body");
            s.spawner = &g.root->Add<EnemySpawner>();
        };
        s.gang = MakeGang(name, options);
        return s;
    }

    double Now() { return world.Engine().GetClock().Time(); }
};

TEST_F(GangSpawnerTest, AKilledMemberComesBackAtTheSpawnPointWholeOnceUnseenAfterTheTimeout) {
    struct Case {
        const char* name;
        double seenFor; // the body is in view this long after the death
        double back;    // when it is back, after the death
    };
    // The return comes at the later of the timeout and the moment the body leaves the view: 30 s
    // when it is never seen, and 45 s when it is seen for 45, with no further wait.
    const Case cases[] = {{"out of view", 0.0, 30.0}, {"in view for 45 s", 45.0, 45.0}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives x = -10 for the first case and x = 10 for the second, so each has its own place.
        const glm::vec3 home(20.0f * static_cast<float>(n++) - 10.0f, 0.0f, 40.0f);
        Spawned s = MakeSpawned(std::string("spawned ") + c.name, home);
        ASSERT_NE(s.spawner->SpawnPointVisibleChecker(), nullptr);
        AICharacterController& member = *s.gang.character;
        // It wanders off before it dies: it comes back where it started.
        const glm::vec3 away = home + glm::vec3(6.0f, 0.0f, 3.0f);
        // About 6.7 units from home, so the 0.05 allowed at the end cannot be met by a respawn at
        // the place of death.
        ASSERT_TRUE(s.gang.move->Agent()->Warp(away));
        world.StepFrames(2);
        s.mesh->SetVisibleToCamera(c.seenFor > 0.0);

        s.gang.hp->Damage(1000.0f, false);
        ASSERT_TRUE(member.isDeath);
        const double died = Now();
        if (c.seenFor > 0.0) {
            StepSeconds(c.seenFor);
            EXPECT_TRUE(member.isDeath) << "its body is in view";
            s.mesh->SetVisibleToCamera(false);
        } else {
            StepSeconds(c.back - 0.2);
            EXPECT_TRUE(member.isDeath) << "not before the timeout";
        }
        // Goes frame by frame and stops as soon as the member lives, so the time measured below is
        // that of the respawn to within a frame. The limit of 60 turns a missing respawn into a
        // failure instead of an endless loop.
        for (int frame = 0; frame < 60 && member.isDeath; ++frame) {
            world.StepFrames(1, Frame);
        }
        ASSERT_FALSE(member.isDeath) << "back";
        EXPECT_GE(Now() - died, c.back - 1e-6);
        EXPECT_LE(Now() - died, c.back + 3 * Frame);
        const glm::vec3 at = member.GetTransform().WorldPosition();
        // Compares the ground plane only, so the height at which the agent stands does not matter.
        EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(home.x, home.z)), 0.05f)
            << "at the spawn point";
        EXPECT_FLOAT_EQ(s.gang.hp->CurHPCount(), 30.0f) << "whole";
        EXPECT_TRUE(s.gang.marker->IsCanInteractable());
        EXPECT_TRUE(s.gang.states->IsCanChangeStates()) << "its chain chooses again";

        // A second life ends the same way.
        s.mesh->SetVisibleToCamera(false);
        // The spawner must still be listening after one full round, and the restored hit points
        // must be able to run out again.
        s.gang.hp->Damage(1000.0f, false);
        ASSERT_TRUE(member.isDeath);
        StepSeconds(30.2);
        EXPECT_FALSE(member.isDeath);
        engine::Destroy(*s.gang.root);
        world.StepFrames(1);
    }
}

} // namespace
} // namespace gang_tests
