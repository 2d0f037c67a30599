#pragma once
// Components of the bundled demo content. They exist to show the engine's loader, lifecycle,
// routines, cloning and deferred destruction at work until the game's own scenes arrive; none of
// them is part of the game.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/serial/Fields.h"

#include <glm/vec3.hpp>

#include <string>

class AICharacterController;
class AIEnemyStateController;
class CharacterInteractableObjectMarker;
class InteractableAreaHelper;
class InteractableObjectMarkerBase;
class StateBase;
class TargetLineShower;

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

// Clones a template every `interval` seconds, within 2 units of itself at a random offset drawn
// from the run's seed, and destroys each clone `lifetime` seconds later. Clones are numbered:
// "Crate 3", and the lifecycle probes inside them "crate 3".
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
    // A switched-off child under which a clone is made and named before it comes to life.
    engine::Transform& Staging();

    int spawned = 0;
    engine::Ref<engine::SceneObject> staging;
};
RECORD_FIELDS(DemoSpawner, prefab, interval, lifetime, maxSpawns);

// Writes the scene controller's location events to the log, so a run shows a location load, its
// tiles and its downloads as they happen.
class DemoLocationLog final : public engine::Component {
public:
    // Subscribes when it wakes, before the scene controller starts its first load.
    void OnWake() override;

private:
    float lastProgress = -1.0f;
};
RECORD_NO_FIELDS(DemoLocationLog);

// Opens a tile of the loaded location `delay` seconds after it starts, as a blocker's payment
// would, unless the tile is open already; so a run shows a tile being built.
class DemoTileOpener final : public engine::Component {
public:
    int tileKey = 0;
    float delay = 2.0f;

    void OnStart() override;

private:
    engine::Routine OpenLater();
};
RECORD_FIELDS(DemoTileOpener, tileKey, delay);

// Starts a guide line `delay` seconds after it starts, standing in for the scene event (a control
// or an animation) that starts it in the game's own scenes.
class DemoLineStarter final : public engine::Component {
public:
    engine::Ref<TargetLineShower> line;
    float delay = 1.5f;

    void OnStart() override;

private:
    engine::Routine StartLater();
};
RECORD_FIELDS(DemoLineStarter, line, delay);

// A gang member on watch: its melee area's contents feed its enemy state chain, which is asked
// again on every enter and leave. Each state the chain settles on is written to the log.
class DemoGuard final : public engine::Component {
public:
    // The guard's own band; the chain passes over markers of this band and hired drifters.
    int band = 2;
    // The chain, on the guard's object; its editor list names the states.
    engine::Ref<AIEnemyStateController> stateController;
    // The trigger area whose occupants are in reach of a melee attack.
    engine::Ref<InteractableAreaHelper> meleeArea;
    // The guard's own marker and body. With hit points above 0 and a marker that names its hit
    // points, the guard can be hit and killed: it logs each hit, who killed it and its death,
    // then counts as dead, is no longer interactable, leaves its reach switched off and its chain
    // in its default state with state changes forbidden: a dead guard chooses no state.
    engine::Ref<CharacterInteractableObjectMarker> marker;
    engine::Ref<AICharacterController> body;
    float hitPoints = 0.0f;

    // Builds the chain and picks the first state (the registry's services must be there).
    void OnStart() override;

    // The state the chain runs; null before the guard has started.
    const StateBase* CurrentState() const;

private:
    void Entered(InteractableObjectMarkerBase& other);
    void Left(InteractableObjectMarkerBase& other);
    void Evaluate();
    void BecomeMortal();
    void Died();

    const StateBase* loggedState = nullptr;
    bool dead = false;
};
RECORD_FIELDS(DemoGuard, band, stateController, meleeArea, marker, body, hitPoints);

// Walks its object in a straight line to `destination` (world) at `speed` units a second and
// stays there. Content gives the object a kinematic body, so trigger areas sense the walk.
class DemoWalker final : public engine::Component {
public:
    glm::vec3 destination{0.0f};
    float speed = 1.0f;

    void OnUpdate() override;
};
RECORD_FIELDS(DemoWalker, destination, speed);

} // namespace drifters
