/*
 * Swaps a car between its whole and broken objects and turns its door between two world rotations
 * recorded on waking. Both door calls go through TurnDoor, so a new turn replaces the one still
 * running.
 */
#include "game/characters/taxi/TaxiModelController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

// A reference that is empty here leaves its rotation at the identity set in the header.
void TaxiModelController::OnWake() {
    if (engine::Transform* hinge = door.Get()) {
        doorClosedTargetRotation = hinge->WorldRotation();
    }
    if (engine::Transform* target = doorOpenTarget.Get()) {
        doorOpenTargetRotation = target->WorldRotation();
    }
}

void TaxiModelController::SetBrokenCar() {
    if (engine::Transform* car = fullCar.Get()) {
        car->Object().SetActive(false);
    }
    if (engine::Transform* car = brokenCar.Get()) {
        car->Object().SetActive(true);
    }
    engine::Log::Info("taxi '{}': broken car shown", Object().Name());
}

void TaxiModelController::SetFullCar() {
    if (engine::Transform* car = fullCar.Get()) {
        car->Object().SetActive(true);
    }
    if (engine::Transform* car = brokenCar.Get()) {
        car->Object().SetActive(false);
    }
    engine::Log::Info("taxi '{}': whole car shown", Object().Name());
}

void TaxiModelController::OpenDoor() {
    TurnDoor(doorOpenTargetRotation, true);
}

void TaxiModelController::CloseDoor() {
    TurnDoor(doorClosedTargetRotation, false);
}

void TaxiModelController::TurnDoor(glm::quat to, bool opening) {
    engine::Transform* hinge = door.Get();
    if (hinge == nullptr) {
        return;
    }
    // Without this, two turns would pull on the same hinge. A close called 0.2 s into an opening
    // ends that turn and takes its own full 0.5 s. SetTarget below is what lets the next call find
    // this turn.
    engine::Tweens::KillTarget(*hinge);
    engine::RotateTo(*hinge, to, DoorSeconds)
        .SetEase(opening ? engine::Ease::OutBounce : engine::Ease::OutBack)
        .SetTarget(*hinge);
}
