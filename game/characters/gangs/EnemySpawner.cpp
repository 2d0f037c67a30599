/*
 * Turns a character's death into a delayed, unseen respawn. OnStart finds the character, sets up
 * the two visibility checkers and subscribes to the death; Died then passes copies of those
 * references to a routine on the shared host. The routine is static and works only on its copies,
 * so it never reads the spawner while it waits.
 */
#include "game/characters/gangs/EnemySpawner.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "game/characters/gangs/AICharacterController.h"
#include "game/foundation/startup/Coroutines.h"
#include "game/foundation/tools/SceneTools.h"

namespace {

// A checker that has been destroyed reads as unseen, so the wait in RespawnRoutine cannot hang on
// it.
bool Seen(const engine::Ref<VisibleChecker>& checker) {
    const VisibleChecker* live = checker.Get();
    return live != nullptr && live->IsVisibleInCamera();
}

} // namespace

void EnemySpawner::OnStart() {
    if (character.Get() == nullptr) {
        if (AICharacterController* found = Object().FindInChildren<AICharacterController>(true)) {
            character = engine::Ref<AICharacterController>(found);
        }
    }
    // The point is an object of its own that takes the position once, so it stays where the
    // spawner stood at start even if the spawner moves later.
    engine::SceneObject& point = engine::SceneObject::Create(SpawnPointName);
    point.GetTransform().SetWorldPosition(GetTransform().WorldPosition());
    spawnPointVisibleChecker = engine::Ref<VisibleChecker>(&point.Add<VisibleChecker>());

    AICharacterController* body = character.Get();
    if (body == nullptr) {
        engine::Log::Error("enemy spawner '{}': no character to bring back", Object().Name());
        return;
    }
    if (engine::Renderer* renderer = body->Object().FindInChildren<engine::Renderer>()) {
        characterVisibleChecker =
            engine::Ref<VisibleChecker>(&renderer->Object().FindOrAdd<VisibleChecker>());
    } else {
        engine::Log::Warning("enemy spawner '{}': character '{}' has no renderer; only the spawn "
                             "point is watched",
                             Object().Name(), body->Object().Name());
    }
    // Subscribed last, when both checker references are settled, because Died copies them as they
    // are at that moment.
    deathSubscription = body->OnDeath.SubscribeScoped([this] { Died(); });
}

void EnemySpawner::OnDestroyed() {
    // Unsubscribing comes first, so no death can start a new routine after the running one is
    // stopped.
    deathSubscription.Reset();
    Coroutines::StopRoutine(spawnRoutine);
    if (VisibleChecker* point = spawnPointVisibleChecker.Get()) {
        engine::Destroy(point->Object());
    }
}

void EnemySpawner::Died() {
    if (!respawnAvailable) {
        return;
    }
    Coroutines::StopRoutine(spawnRoutine);
    spawnRoutine = Coroutines::StartRoutine(
        RespawnRoutine(spawnTimeout, character, spawnPointVisibleChecker, characterVisibleChecker));
}

engine::Routine EnemySpawner::RespawnRoutine(float timeout, engine::Ref<AICharacterController> body,
                                             engine::Ref<VisibleChecker> pointChecker,
                                             engine::Ref<VisibleChecker> bodyChecker) {
    co_await engine::WaitSeconds{timeout};
    // Both places must be out of sight in the same check. With a timeout of 30, if either is in
    // view until 42 s after the death, the respawn comes at the first check after that.
    co_await engine::WaitWhile{[pointChecker, bodyChecker] {
        return Seen(pointChecker) || Seen(bodyChecker);
    }};
    // Resolved only after the waits: a raw pointer taken before them could dangle by now.
    AICharacterController* dead = body.Get();
    if (dead == nullptr) {
        co_return;
    }
    const VisibleChecker* point = pointChecker.Get();
    dead->Respawn(point != nullptr ? point->GetTransform().WorldPosition() : dead->GetPosition());
}
