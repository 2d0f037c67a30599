#pragma once
// Components of the bundled demo content that stand in for what the game's own scenes will do:
// the location log (the scene controller's and the downloads' events written to the log, so a run
// shows a location load, its tiles and its downloads), the guide line's start (a scene event in the
// game's scenes), and the guard with the rival walking through its reach (an enemy state chain fed
// by a trigger area, which the fight-the-guard script fights). None of them is game code; the
// game's own types are registered by RegisterGameTypes, these by RegisterDemoTypes.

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
