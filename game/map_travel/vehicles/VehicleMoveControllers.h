#pragma once
// The vehicles' move components: each turns the on-screen joystick into the velocity of its
// vehicle's rigid body, in every physics step, and sits on the object that carries the body.
//
// The step (VehicleMoveBase::OnPhysicsStep):
//   1. the cart reports its body's horizontal speed to its controller (the hero's RunSpeed);
//   2. not working (IsWork false, nobody rides): velocity zero, IsMove false; a move loop sound
//      still playing is returned to the pool (a vehicle left or stopped while the stick is held
//      goes quiet);
//   3. the hero's control switch off (loads, scripted sequences): velocity zero, IsMove kept, so
//      the dismount button stays as it was;
//   4. otherwise the stick (x, 0, y), turned about up by the main camera's yaw; x and z times
//      MoveSpeed (both 0 when isCanControll is off); y the gravity's vertical part times the step
//      (not accumulated); IsMove: the horizontal part is longer than zero; the truck and the boat
//      run their move sounds on IsMove's transitions; the body's velocity becomes the delta; while
//      the horizontal part is not zero the vehicle turns towards its position plus that part over
//      0.5 s (each step's turn replaces the last one).
// Move sounds: the truck loops Track_Move_Signal while it moves; the boat loops Boat_Riding_Loop
// and plays one of startMoveSounds / stopMoveSounds on a start / stop, each at most once per
// soundCooldown seconds of game time. With sounds off no player is handed out and nothing is kept.
//
// Initialization(controller, speed) / Initialization(speed) sets MoveSpeed and IsWork true (the
// vehicle sets it false again at once). BoatMoveController::ResetVelosity zeroes the body.

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"
#include "game/foundation/audio/AudioKey.h"
#include "game/foundation/audio/AudioPlayer.h"

#include <glm/vec3.hpp>

#include <vector>

class CameraController;
class CartController;
class PalletTrackController;
class PlayerController;

class VehicleMoveBase : public engine::Component {
public:
    static constexpr float TurnSeconds = 0.5f;

    engine::Ref<engine::Rigidbody> rigidbody;
    bool isCanControll = true;

    void OnPhysicsStep() override;

    float MoveSpeed() const { return moveSpeed; }
    bool IsWork() const { return isWork; }
    void SetIsWork(bool value) { isWork = value; }
    bool IsMove() const { return isMove; }
    // The delta of the last working step (zero before any).
    glm::vec3 LastDelta() const { return lastDelta; }

protected:
    void InitializationBase(float speed);
    virtual void BeforeMove() {}
    // IsMove has its new value; `wasMoving` is the last stored one.
    virtual void MoveSounds(bool /*wasMoving*/) {}
    virtual void StopLoopSound() {}
    engine::Rigidbody* Body() const;

    float moveSpeed = 0.0f;
    bool isWork = false;
    bool isMove = false;
    bool lastIsMoveValue = false;
    glm::vec3 lastDelta{0.0f};
    engine::Ref<CameraController> cameraController;
    engine::Ref<PlayerController> playerController;
    engine::Tween turnTween;
};
RECORD_FIELDS(VehicleMoveBase, rigidbody, isCanControll);

class CartMoveController final : public VehicleMoveBase {
public:
    void Initialization(CartController& controller, float speed);

    FIELDS_FRIEND(CartMoveController);

private:
    void BeforeMove() override;
    engine::Ref<CartController> cartController;
};
RECORD_FIELDS_DERIVED(CartMoveController, VehicleMoveBase);

class PalletTrackMoveController final : public VehicleMoveBase {
public:
    void Initialization(PalletTrackController& controller, float speed);
    bool HasLoopSound() const { return static_cast<bool>(loopMoveSoundPlayer); }

    FIELDS_FRIEND(PalletTrackMoveController);

private:
    void MoveSounds(bool wasMoving) override;
    void StopLoopSound() override;
    engine::Ref<PalletTrackController> trackController;
    AudioPlayerHandle loopMoveSoundPlayer;
};
RECORD_FIELDS_DERIVED(PalletTrackMoveController, VehicleMoveBase);

class BoatMoveController final : public VehicleMoveBase {
public:
    float soundCooldown = 1.0f;
    std::vector<AudioKey> startMoveSounds{AudioKey::Boat_Move_Start_01,
                                          AudioKey::Boat_Move_Start_02};
    std::vector<AudioKey> stopMoveSounds{AudioKey::Boat_Move_Stop_01, AudioKey::Boat_Move_Stop_02};

    void Initialization(float speed);
    void ResetVelosity();
    bool HasLoopSound() const { return static_cast<bool>(loopMoveSoundPlayer); }
    double LastSoundTime() const { return lastSoundTime; }

    FIELDS_FRIEND(BoatMoveController);

private:
    void MoveSounds(bool wasMoving) override;
    void StopLoopSound() override;
    void PlayOneOf(const std::vector<AudioKey>& keys);
    AudioPlayerHandle loopMoveSoundPlayer;
    // Far in the past: the first start sounds at once.
    double lastSoundTime = -1.0e9;
};
RECORD_FIELDS_DERIVED(BoatMoveController, VehicleMoveBase, soundCooldown, startMoveSounds,
                      stopMoveSounds);
