#pragma once
// EnemySpawner: brings its character back a while after it dies, out of the camera's sight.
// It sits next to its character (the first AICharacterController on its object or below when
// `character` is left empty).
//
//   { "type": "EnemySpawner", "fields": { "spawnTimeout": 30,
//       "character": { "ref": "gang-member", "component": "AICharacterController" } } }
//
// At start it makes the object "EnemySpawnpoint" at its own position with a VisibleChecker, gives
// the object of the character's first renderer a VisibleChecker (the one already there, if any),
// and listens to the character's OnDeath.
//
// On each death, while respawning is allowed, the running respawn routine (if any) is stopped and
// a new one started on the persistent routine host: a second death restarts the wait. The routine
// waits spawnTimeout seconds of game time, then frame by frame while the spawn point or the body
// is seen by a camera, then calls the character's Respawn at the spawn point's position. A
// missing checker counts as unseen; a character destroyed meanwhile is not brought back.
//
// DisableRespawn (region attack waves taking the character over) forbids later respawns; a
// routine already running goes on. Destroyed, the spawner stops listening, stops its routine and
// destroys its spawn point, which would otherwise outlive the location it belongs to.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"

class AICharacterController;
class VisibleChecker;

class EnemySpawner final : public engine::Component {
public:
    static constexpr const char* SpawnPointName = "EnemySpawnpoint";

    // Editor-set: seconds from death to the earliest respawn.
    float spawnTimeout = 30.0f;
    engine::Ref<AICharacterController> character;

    void OnStart() override;
    void OnDestroyed() override;

    void DisableRespawn() { respawnAvailable = false; }
    bool RespawnAvailable() const { return respawnAvailable; }

    VisibleChecker* SpawnPointVisibleChecker() const { return spawnPointVisibleChecker.Get(); }
    VisibleChecker* CharacterVisibleChecker() const { return characterVisibleChecker.Get(); }
    // The running (or last) respawn routine; null before the first death.
    const engine::RoutineHandle& SpawnRoutine() const { return spawnRoutine; }

    FIELDS_FRIEND(EnemySpawner);

private:
    void Died();
    static engine::Routine RespawnRoutine(float timeout, engine::Ref<AICharacterController> body,
                                          engine::Ref<VisibleChecker> pointChecker,
                                          engine::Ref<VisibleChecker> bodyChecker);

    engine::Ref<VisibleChecker> spawnPointVisibleChecker;
    engine::Ref<VisibleChecker> characterVisibleChecker;
    engine::RoutineHandle spawnRoutine;
    engine::ScopedSubscription deathSubscription;
    bool respawnAvailable = true;
};
RECORD_FIELDS(EnemySpawner, spawnTimeout, character);
