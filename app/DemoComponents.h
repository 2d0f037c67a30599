#pragma once
// Components of the bundled demo content. They exist to show the engine's loader, lifecycle,
// routines, cloning and deferred destruction at work until the game's own scenes arrive; none of
// them is part of the game.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/serial/Fields.h"

#include <string>

namespace drifters {

// Writes its lifecycle callbacks to the log, so a run shows their order.
class DemoLifecycleProbe final : public engine::Component {
public:
    std::string label;

    void OnWake() override;
    void OnEnabled() override;
    void OnStart() override;
    void OnDisabled() override;
    void OnDestroyed() override;
};
RECORD_FIELDS(DemoLifecycleProbe, label);

// Turns its object about world up.
class DemoSpinner final : public engine::Component {
public:
    float degreesPerSecond = 90.0f;

    void OnUpdate() override;
};
RECORD_FIELDS(DemoSpinner, degreesPerSecond);

// Clones a template every `interval` seconds and destroys each clone `lifetime` seconds later.
class DemoSpawner final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> prefab;
    float interval = 1.0f;
    float lifetime = 2.5f;
    int maxSpawns = 10;

    void OnStart() override;
    int Spawned() const { return spawned; }

private:
    engine::Routine SpawnLoop();
    int spawned = 0;
};
RECORD_FIELDS(DemoSpawner, prefab, interval, lifetime, maxSpawns);

// Loads another build scene additively after `delay` seconds, holding activation for
// `holdSeconds` more, then makes it the active scene.
class DemoSceneLoader final : public engine::Component {
public:
    std::string sceneName;
    float delay = 1.0f;
    float holdSeconds = 0.5f;

    void OnStart() override;

private:
    engine::Routine LoadRoutine();
};
RECORD_FIELDS(DemoSceneLoader, sceneName, delay, holdSeconds);

} // namespace drifters
