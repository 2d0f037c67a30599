// The spawner over a character in code: a spot with the character below it and a body mesh below
// that. Deaths are the character's own event, raised as its death handling raises it; a camera's
// view is each renderer's headless "seen" flag.

#include "tests/support/game/GameTestWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/characters/gangs/EnemySpawner.h"
#include "game/foundation/tools/SceneTools.h"

#include <gtest/gtest.h>

#include <vector>

namespace game_tests {
namespace {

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
        spawner = &spot.Add<EnemySpawner>();
        character->OnRespawn.Subscribe([this] { respawnedAt.push_back(Now()); });
        world.StepFrames(1);
    }

    double Now() { return world.Engine().GetClock().Time(); }
    // What the character's death handling does: mark it dead, then raise OnDeath.
    void Kill() {
        character->isDeath = true;
        character->OnDeath.Raise();
    }
    // Gives the bare spawn point something to draw, so that the camera's flag decides for it.
    engine::MeshView& SpawnPointGround() {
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
    EXPECT_EQ(&spawner->CharacterVisibleChecker()->Object(), &bodyMesh->Object());
    EXPECT_TRUE(spawner->CharacterVisibleChecker()->IsVisibleInCamera());
}

TEST_F(EnemySpawnerTest, AnUnseenCharacterComesBackWhenTheTimeoutHasPassed) {
    struct Case {
        const char* name;
        float timeout; // < 0: the default
        double expected;
    };
    const std::vector<Case> cases = {{"default", -1.0f, 30.0}, {"editor", 5.0f, 5.0}};
    for (const Case& c : cases) {
        respawnedAt.clear();
        if (c.timeout >= 0.0f) {
            spawner->spawnTimeout = c.timeout;
        }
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
    world.StepSeconds(40.0);
    EXPECT_TRUE(character->isDeath) << "its body is still seen";

    bodyMesh->SetVisibleToCamera(false);
    world.StepSeconds(10.0);
    EXPECT_TRUE(character->isDeath) << "the spawn point is still seen";

    ground.SetVisibleToCamera(false);
    bodyMesh->SetVisibleToCamera(true);
    world.StepSeconds(10.0);
    EXPECT_TRUE(character->isDeath) << "the body came back into view";

    bodyMesh->SetVisibleToCamera(false);
    world.StepFrames(2);
    EXPECT_FALSE(character->isDeath);
    EXPECT_EQ(respawnedAt.size(), 1u);
}

TEST_F(EnemySpawnerTest, ASecondDeathRestartsTheWait) {
    bodyMesh->SetVisibleToCamera(false);
    Kill();
    const double firstDeath = Now();
    world.StepSeconds(20.0);
    Kill();
    const double secondDeath = Now();
    world.StepSeconds(29.0);
    EXPECT_TRUE(character->isDeath) << "30 s after the first death, 29 s after the second";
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
    world.StepSeconds(21.0);
    EXPECT_FALSE(character->isDeath) << "the wait that had begun is not stopped";

    Kill();
    world.StepSeconds(100.0);
    EXPECT_TRUE(character->isDeath);
    EXPECT_EQ(respawnedAt.size(), 1u);
    EXPECT_FALSE(spawner->SpawnRoutine().IsRunning());
}

TEST_F(EnemySpawnerTest, ADestroyedSpawnerStopsItsWaitAndNoLongerListens) {
    bodyMesh->SetVisibleToCamera(false);
    Kill();
    world.StepSeconds(5.0);
    const engine::RoutineHandle wait = spawner->SpawnRoutine();
    ASSERT_TRUE(wait.IsRunning());
    engine::Ref<VisibleChecker> point(spawner->SpawnPointVisibleChecker());
    engine::Destroy(*spawner);
    world.StepFrames(1);
    EXPECT_FALSE(wait.IsRunning());
    EXPECT_EQ(point.Get(), nullptr) << "the spawn point goes with its spawner";

    world.StepSeconds(40.0);
    EXPECT_TRUE(character->isDeath);
    character->Respawn({0.0f, 0.0f, 0.0f});
    Kill();
    world.StepSeconds(40.0);
    EXPECT_TRUE(character->isDeath) << "a death after the spawner is gone is nobody's business";
    EXPECT_EQ(respawnedAt.size(), 1u) << "only the respawn asked for by hand";
}

TEST_F(EnemySpawnerTest, ACharacterDestroyedWhileItWaitsIsNotBroughtBack) {
    bodyMesh->SetVisibleToCamera(false);
    Kill();
    engine::Destroy(character->Object());
    world.StepSeconds(31.0);
    EXPECT_TRUE(respawnedAt.empty());
    EXPECT_FALSE(spawner->SpawnRoutine().IsRunning());
}

} // namespace
} // namespace game_tests
