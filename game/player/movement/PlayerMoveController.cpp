/*
 * Walks the hero from the joystick and applies knock-backs through the same character controller.
 * Each update turns the stick into one frame's displacement relative to the camera, moves by it,
 * feeds the resulting speed to the animation and foot effects, and turns the hero along it.
 * Initialization supplies the controller and speeds and switches the work on. AddForce gathers
 * pushes in a shared impact that a routine spends over the following frames, beside the walking.
 */
#include "game/player/movement/PlayerMoveController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/CameraView.h"
#include "engine/routine/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/camera/CameraController.h"
#include "game/player/movement/ControllsController.h"
#include "game/player/parts/FootPoofController.h"
#include "game/progression/perks/ModifierKey.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace {

glm::vec3 Horizontal(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}

} // namespace

void PlayerMoveController::Initialization(engine::CharacterController* controller,
                                          CharacterAnimationController* animationController,
                                          FootPoofController* footPoof, float speed,
                                          Modifier* speedModifier) {
    cameraController =
        engine::Ref<CameraController>(Singleton::TryGetSingleton<CameraController>());
    baseMoveSpeed = speed;
    moveSpeed = speed;
    characterController = engine::Ref<engine::CharacterController>(controller);
    characterAnimationController = engine::Ref<CharacterAnimationController>(animationController);
    footPoofController = engine::Ref<FootPoofController>(footPoof);
    // Drops the subscription of an earlier call, so an old modifier can no longer change the
    // speed.
    speedSubscription.Reset();
    if (speedModifier != nullptr) {
        speedSubscription = speedModifier->OnValueChanged.SubscribeScoped(
            [this](float value) { SetSpeedWithModifier(value); });
        // Applies the modifier's present value at once instead of waiting for its first change.
        SetSpeedWithModifier(speedModifier->Value());
    }
    isWork = true;
    isControllAnimationSpeed = true;
}

// Base speed and modifier are stored apart so that either can change alone: base 5 with modifier
// 1.2 gives 6, and a new base of 10 then gives 12.
void PlayerMoveController::SetBaseMoveSpeed(float value) {
    baseMoveSpeed = value;
    moveSpeed = modifier * value;
}

void PlayerMoveController::SetSpeedWithModifier(float value) {
    modifier = value;
    moveSpeed = baseMoveSpeed * value;
}

void PlayerMoveController::OnUpdate() {
    const glm::vec3 delta = isWork ? GetMoveDelta() : glm::vec3(0.0f);
    // Moves before the speed is read, because SetPlayerSpeed takes the controller's velocity and
    // not the requested delta.
    MovePlayer(delta);
    SetPlayerSpeed();
    RotatePlayer(delta);
}

// Returns a displacement for this frame, already multiplied by its duration, not a velocity.
glm::vec3 PlayerMoveController::GetMoveDelta() {
    const ControllsController* controls = ControllsController::Instance();
    joystickDelta = controls != nullptr ? controls->GetJoystickValue() : glm::vec3(0.0f);
    float yaw = 0.0f;
    // Without the camera service the scene's main camera still gives the heading.
    const CameraController* camera = cameraController.Get();
    const engine::CameraView* view =
        camera != nullptr ? camera->MainCamera() : engine::CameraView::Main();
    if (view != nullptr) {
        // Only the yaw is used, so a camera that looks down does not tilt the walk. At a yaw of 90
        // degrees, stick (0, 0, 1) becomes (1, 0, 0).
        yaw = engine::QuatToEuler(view->Rotation()).y;
    }
    const glm::vec3 v =
        glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)) * joystickDelta;
    const float dt = engine::GameClock().DeltaTime();
    const float fall = engine::Physics::Gravity().y * dt;
    // Without control the hero still falls, and joystickDelta still holds the stick's reading.
    if (!isCanControll) {
        return {0.0f, fall, 0.0f};
    }
    return {v.x * moveSpeed * dt, fall, v.z * moveSpeed * dt};
}

void PlayerMoveController::MovePlayer(glm::vec3 delta) {
    const bool wasMoving = isMove;
    // Judged by the requested horizontal step, so falling alone is not walking.
    isMove = isWork && glm::length(Horizontal(delta)) > 0.0f;
    if (isWork) {
        if (engine::CharacterController* controller = characterController.Get()) {
            controller->Move(delta);
        }
    }
    // Where the hero starts and stops walking is what a replayed run is read by.
    if (isMove != wasMoving) {
        const glm::vec3 at = GetTransform().WorldPosition();
        if (isMove) {
            engine::Log::Info("The hero walks from ({:.2f}, {:.2f}, {:.2f})", at.x, at.y, at.z);
        } else {
            engine::Log::Info("The hero stops at ({:.2f}, {:.2f}, {:.2f})", at.x, at.y, at.z);
        }
    }
}

void PlayerMoveController::SetPlayerSpeed() {
    CharacterAnimationController* animation = characterAnimationController.Get();
    if (!isControllAnimationSpeed || animation == nullptr) {
        return;
    }
    const engine::CharacterController* controller = characterController.Get();
    const float speed =
        isWork && controller != nullptr ? glm::length(Horizontal(controller->Velocity())) : 0.0f;
    // A speed of 3 out of 6 gives 0.5. The clamp holds speeds above moveSpeed at 1, and a
    // moveSpeed of 0 gives 0 instead of a division by zero.
    const float fraction = moveSpeed > 0.0f ? std::clamp(speed / moveSpeed, 0.0f, 1.0f) : 0.0f;
    animationSpeed = fraction;
    animation->SetPlayerSpeed(fraction);
    if (FootPoofController* feet = footPoofController.Get()) {
        feet->SetPlayerSpeed(fraction);
    }
}

void PlayerMoveController::RotatePlayer(glm::vec3 delta) {
    const glm::vec3 step = Horizontal(delta);
    // A zero step has no heading, so the hero keeps facing the way it last walked.
    if (!isWork || step == glm::vec3(0.0f)) {
        return;
    }
    // Replaces the running turn, so two turns never pull the hero towards different headings.
    turnTween.Kill();
    engine::Transform& hero = GetTransform();
    turnTween = engine::TurnTowards(hero, hero.WorldPosition() + step, TurnTime);
}

void PlayerMoveController::AddForce(glm::vec3 direction, float force) {
    const float length = glm::length(direction);
    // A zero or broken direction, or no force, has no way to push; it must not restart a running
    // knock-back either (a restart takes a step at once, a second one in that frame).
    if (!(length > 0.0f) || !std::isfinite(length) || force == 0.0f || !std::isfinite(force)) {
        return;
    }
    float by = mass;
    if (!(by > 0.0f) || !std::isfinite(by)) {
        if (!reportedMass) {
            reportedMass = true;
            engine::Log::Warning("PlayerMoveController on '{0}': mass {1} cannot divide a "
                                 "knock-back; {2} is used",
                                 Object().Name(), by, DefaultMass);
        }
        by = DefaultMass;
    }
    glm::vec3 normal = direction / length;
    // A downward push is mirrored upwards, so a blow from above lifts the hero instead of pressing
    // it into the ground.
    normal.y = std::abs(normal.y);
    // Pushes add up: a force of 30 at mass 3 adds 10 to whatever is left of the last one.
    impact += normal * force / by;
    // One routine at a time, since two would both move the hero by the same impact and fade it
    // twice as fast.
    StopRoutine(forceRoutine);
    forceRoutine = StartRoutine(ForceRoutine());
}

engine::Routine PlayerMoveController::ForceRoutine() {
    while (glm::length(impact) > ImpactStopLength) {
        const float dt = engine::GameClock().DeltaTime();
        if (engine::CharacterController* controller = characterController.Get()) {
            // An impact of 10 in a frame of 0.02 s moves the hero 0.04, and the fade below then
            // leaves 9.
            controller->Move(impact * dt / 5.0f);
        }
        // The limit of 1 keeps a frame longer than 0.2 s from turning the impact round.
        impact = glm::mix(impact, glm::vec3(0.0f), std::min(1.0f, 5.0f * dt));
        co_await engine::NextFrame{};
    }
}
