#pragma once
// A moving platform (a raft, a lift) that travels in a loop through its stops once its own build
// part is built, waits at each stop and carries the passengers on its deck.
//
// MovablePlatformController, on the platform:
//   wake    subscribes to its build part's OnBuild and OnBuildImmidetaly (either starts the travel
//           when isMoveAuto; a second start while it travels changes nothing) and to its deck
//           checker: a passenger entering gets OnStartMove and joins the set, one leaving leaves
//           the set and gets OnEndMove (each once per visit).
//   travel  an endless loop over movePoints in list order: a stop whose build part has not been
//           built is skipped after one frame; for a built stop every edge collider is switched
//           on, the platform moves in a straight line to the stop at moveSpeed (units per second
//           of game time, so the time follows the distance) and every passenger's Move runs after
//           each frame's step; on arrival the stop raises OnPlayformEnterToPoint, passengers no
//           longer inside checkAreaCollider are dropped from the set (without OnEndMove), every
//           edge collider is switched on and those the stop lists are switched off; after its
//           timeout the stop raises OnPlayformExitFromPoint and the platform goes on.
//   start   StartMove() (a scene-event operation, for platforms with isMoveAuto off) starts the
//           same loop; a platform without a build part starts only so.
// With no stops, or none ever built, it stays where it is (it looks again each frame); a platform
// without stops says so once, as a warning (a content mistake). A passenger destroyed or switched
// off aboard reports no leave: it is neither moved nor counted from then on, and is dropped from
// the set at the next stop (without OnEndMove), as one that left the deck is. Nothing is
// saved: every load starts at the scene position and goes to the first built stop. Moving a
// platform whose object is switched off ends its travel; it starts again only through its build
// events or StartMove. Each departure and arrival is one line: info with passengers aboard, debug
// for an empty platform (its rounds would fill every run's log); boarding and leaving are info.
//
// MovablePlatformPoint, one per stop: IsBuilded once its own build part raised OnBuild or
// OnBuildImmidetaly (a stop without a build part counts as built). Its two scene events are
// raised by the platform; the Invoke methods raise them.
//
// MovablePartTriggerChecker, a trigger on the deck: reports the PlatformMovablePartBase of a
// collider's own object entering or leaving (colliders without one are ignored; a passenger with
// several colliders inside counts once, until its last one leaves).

#include "engine/content/SceneEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "game/foundation/build/AnimationBuilderParts.h"

#include <glm/vec3.hpp>

#include <map>
#include <string>
#include <vector>

class MovablePlatformController;
class PlatformMovablePartBase;

class MovablePlatformPoint final : public engine::Component {
public:
    enum class CollidersEnabledType : int { Forward = 0, Back = 1, Left = 2, Right = 3 };

    engine::Ref<DecorationAnimationBulderPart> decorationAnimationBulderPart;
    std::vector<CollidersEnabledType> disableColliders;
    float timeout = 3.0f;
    engine::SceneEvent OnPlayformEnterToPoint;
    engine::SceneEvent OnPlayformExitFromPoint;

    bool IsBuilded() const { return isBuilded; }
    void InvokeOnPlayformEnterToPoint() { OnPlayformEnterToPoint.Raise(); }
    void InvokeOnPlayformExitFromPoint() { OnPlayformExitFromPoint.Raise(); }

    void OnWake() override;

private:
    bool isBuilded = false;
};
RECORD_FIELDS(MovablePlatformPoint, decorationAnimationBulderPart, disableColliders, timeout,
              OnPlayformEnterToPoint, OnPlayformExitFromPoint);

class MovablePartTriggerChecker final : public engine::Component {
public:
    engine::Event<PlatformMovablePartBase&> OnObjectEnter;
    engine::Event<PlatformMovablePartBase&> OnObjectExit;

    void OnTriggerEntered(engine::Collider& other) override;
    void OnTriggerExited(engine::Collider& other) override;
    void OnDisabled() override { inside.clear(); }

private:
    // Colliders inside per passenger.
    std::map<const PlatformMovablePartBase*, int> inside;
};
RECORD_NO_FIELDS(MovablePartTriggerChecker);

class MovablePlatformController final : public engine::Component {
public:
    // One edge collider of the platform by side (the JSON form of a map: {key, value} rows).
    struct EdgeCollider {
        MovablePlatformPoint::CollidersEnabledType key =
            MovablePlatformPoint::CollidersEnabledType::Forward;
        engine::Ref<engine::Collider> value;
    };

    std::vector<EdgeCollider> colliders;
    engine::Ref<DecorationAnimationBulderPart> decorationAnimationBulderPart;
    engine::Ref<MovablePartTriggerChecker> movablePartTriggerChecker;
    engine::Ref<engine::Collider> checkAreaCollider;
    engine::Ref<engine::Transform> petPosition;
    // Units per second.
    float moveSpeed = 2.0f;
    bool isMoveAuto = true;
    std::vector<engine::Ref<MovablePlatformPoint>> movePoints;

    glm::vec3 Position() const { return GetTransform().WorldPosition(); }

    // Starts the travel loop (a scene-event operation); nothing while it already runs.
    void StartMove();
    bool IsMoving() const { return travel.IsRunning(); }
    // The passengers aboard now.
    std::vector<PlatformMovablePartBase*> Passengers() const;
    // The stop it waits at, or null while travelling or before it first arrived.
    MovablePlatformPoint* CurrentStop() const { return waitingAt.Get(); }

    void OnWake() override;

    FIELDS_FRIEND(MovablePlatformController);

private:
    engine::Routine Travel();
    engine::Routine MoveTo(glm::vec3 target);
    void SetEdges(const std::vector<MovablePlatformPoint::CollidersEnabledType>& off);
    void Board(PlatformMovablePartBase& part);
    void Leave(PlatformMovablePartBase& part);
    // Drops the passengers no longer inside the deck volume.
    void DropAbsent();
    // A departure or arrival line: info with passengers aboard, debug without.
    void Say(std::string line) const;

    std::vector<engine::Ref<PlatformMovablePartBase>> movableParts;
    engine::RoutineHandle travel;
    engine::Ref<MovablePlatformPoint> waitingAt;
    bool saidNoStops = false;
};
RECORD_FIELDS(MovablePlatformController::EdgeCollider, key, value);
RECORD_FIELDS(MovablePlatformController, colliders, decorationAnimationBulderPart,
              movablePartTriggerChecker, checkAreaCollider, petPosition, moveSpeed, isMoveAuto,
              movePoints);
