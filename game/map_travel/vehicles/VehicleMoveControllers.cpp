/*
 * Turns the joystick into a vehicle body's velocity through one shared physics step that the
 * vehicles adjust by hooks. BeforeMove runs ahead of the step's checks, MoveSounds between
 * computing isMove and storing it, and StopLoopSound in the steps where the vehicle is not
 * working. Initialization has to come first, since isWork is false until then and the step just
 * holds the body still.
 */
#include "game/map_travel/vehicles/VehicleMoveControllers.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/CameraView.h"
#include "engine/tween/TransformTweens.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/startup/Singleton.h"
#include "game/map_travel/vehicles/CartController.h"
#include "game/map_travel/vehicles/PalletTrackController.h"
#include "game/player/camera/CameraController.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/movement/ControllsController.h"
#include "game/player/movement/PlayerMoveController.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

void VehicleMoveBase::InitializationBase(float speed) {
    moveSpeed = speed;
    isWork = true;
    cameraController = Singleton::TryGetSingleton<CameraController>();
    playerController = Singleton::TryGetSingleton<PlayerController>();
}

// An assigned rigidbody wins; otherwise the lookup runs again at each call and may give null, so
// callers check the result.
engine::Rigidbody* VehicleMoveBase::Body() const {
    if (engine::Rigidbody* body = rigidbody.Get()) {
        return body;
    }
    return Object().Find<engine::Rigidbody>();
}

void VehicleMoveBase::OnPhysicsStep() {
    BeforeMove();
    engine::Rigidbody* body = Body();
    if (!isWork) {
        if (body != nullptr) {
            body->SetVelocity(glm::vec3(0.0f));
        }
        // Both flags are cleared so that work resumed with the stick held counts as a new start
        // and the loop sound begins again.
        isMove = false;
        lastIsMoveValue = false;
        StopLoopSound();
        return;
    }
    const PlayerController* hero = playerController.Get();
    const PlayerMoveController* heroMove =
        hero != nullptr ? hero->playerMoveController.Get() : nullptr;
    if (heroMove == nullptr || !heroMove->IsWork()) {
        if (body != nullptr) {
            body->SetVelocity(glm::vec3(0.0f));
        }
        // lastIsMoveValue is kept too, so a drive that goes on once control returns is not taken
        // for a new start.
        return;
    }
    const ControllsController* controls = ControllsController::Instance();
    const glm::vec3 stick = controls != nullptr ? controls->GetJoystickValue() : glm::vec3(0.0f);
    float yaw = 0.0f;
    const CameraController* camera = cameraController.Get();
    const engine::CameraView* view =
        camera != nullptr ? camera->MainCamera() : engine::CameraView::Main();
    if (view != nullptr) {
        // Only the yaw is used, so a camera looking down does not tilt the stick's direction. With
        // yaw 90, stick (0, 0, 1) becomes (1, 0, 0), and at moveSpeed 4 delta.x is 4.
        yaw = engine::QuatToEuler(view->Rotation()).y;
    }
    const glm::vec3 turned = glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)) * stick;
    const float dt = engine::Engine::Get().GetClock().FixedDeltaTime();
    glm::vec3 delta{0.0f, engine::Physics::Gravity().y * dt, 0.0f};
    if (isCanControll) {
        delta.x = turned.x * moveSpeed;
        delta.z = turned.z * moveSpeed;
    }
    const glm::vec3 horizontal{delta.x, 0.0f, delta.z};
    const bool wasMoving = lastIsMoveValue;
    // Gravity is left out of the test; with it a vehicle standing still would count as moving.
    isMove = glm::length(horizontal) > 0.0f;
    MoveSounds(wasMoving);
    lastIsMoveValue = isMove;
    lastDelta = delta;
    if (body != nullptr) {
        body->SetVelocity(delta);
    }
    if (isMove) {
        engine::Transform& vehicle = body != nullptr ? body->GetTransform() : GetTransform();
        // The running turn is killed first so that two turns do not drive the same rotation. The
        // target lies at the vehicle's own height, which keeps the turn level.
        turnTween.Kill();
        turnTween = engine::TurnTowards(vehicle, vehicle.WorldPosition() + horizontal, TurnSeconds);
    }
}

void CartMoveController::Initialization(CartController& controller, float speed) {
    cartController = &controller;
    InitializationBase(speed);
}

void CartMoveController::BeforeMove() {
    CartController* cart = cartController.Get();
    const engine::Rigidbody* body = Body();
    if (cart == nullptr || body == nullptr) {
        return;
    }
    // This step's velocity is not set yet, so the speed reported is that of the body as it stands
    // before the move. The vertical part is dropped: (3, -0.2, 4) reports 5.
    const glm::vec3 v = body->Velocity();
    cart->UpdatePlayerSpeed(glm::length(glm::vec3(v.x, 0.0f, v.z)));
}

void PalletTrackMoveController::Initialization(PalletTrackController& controller, float speed) {
    trackController = &controller;
    InitializationBase(speed);
}

void PalletTrackMoveController::MoveSounds(bool wasMoving) {
    if (isMove && !wasMoving) {
        loopMoveSoundPlayer = AudioPlayerHandle(
            AudioService::PlaySound(AudioKey::Track_Move_Signal, &GetTransform()));
    } else if (!isMove && wasMoving) {
        StopLoopSound();
    }
}

// Runs in every step without work, so it has to accept a handle that is already empty.
void PalletTrackMoveController::StopLoopSound() {
    if (AudioPlayer* loop = loopMoveSoundPlayer.Get()) {
        loop->Despawn();
    }
    loopMoveSoundPlayer.Reset();
}

void BoatMoveController::Initialization(float speed) {
    InitializationBase(speed);
}

void BoatMoveController::ResetVelosity() {
    if (engine::Rigidbody* body = Body()) {
        body->SetVelocity(glm::vec3(0.0f));
    }
}

void BoatMoveController::PlayOneOf(const std::vector<AudioKey>& keys) {
    // An empty list leaves the cooldown untouched, and the random index below needs at least one
    // key.
    if (keys.empty()) {
        return;
    }
    const double now = engine::Engine::Get().GetClock().Time();
    // Start and stop sounds share this one time. With a cooldown of 1, a start played at 10.0
    // silences a stop at 10.4, and a sound at 11.0 plays again.
    if (now - lastSoundTime < static_cast<double>(soundCooldown)) {
        return;
    }
    lastSoundTime = now;
    const int at = engine::GameRandom().Range(0, static_cast<int>(keys.size()));
    AudioService::PlaySound(keys[static_cast<std::size_t>(at)], &GetTransform());
}

void BoatMoveController::MoveSounds(bool wasMoving) {
    if (isMove && !wasMoving) {
        loopMoveSoundPlayer =
            AudioPlayerHandle(AudioService::PlaySound(AudioKey::Boat_Riding_Loop, &GetTransform()));
        PlayOneOf(startMoveSounds);
    } else if (!isMove && wasMoving) {
        StopLoopSound();
        PlayOneOf(stopMoveSounds);
    }
}

void BoatMoveController::StopLoopSound() {
    if (AudioPlayer* loop = loopMoveSoundPlayer.Get()) {
        loop->Despawn();
    }
    loopMoveSoundPlayer.Reset();
}
