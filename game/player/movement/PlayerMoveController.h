#pragma once
// PlayerMoveController: walks the hero with the on-screen joystick.
//
// Each frame, in this order: move, feed the walk-speed fraction, turn.
// - Move: the stick (x, 0, y) is turned by the main camera's yaw (pitch plays no part), so that
//   pushing up walks away from the camera, and scaled by MoveSpeed; the fall is a constant
//   gravity.y per second (not an accelerating one). Off (IsWork false) the hero does not move at
//   all, not even falling.
// - Walk speed: the character controller's horizontal speed as a fraction of MoveSpeed, clamped
//   to 0..1 (0 while off), to the animation's RunSpeed and to the foot dust.
// - Turn: while walking, the hero eases toward its walking direction over 0.5 s. Each frame's turn
//   replaces the previous frame's, so one turn runs at a time.
//
// Knock-backs (AddForce) add force / mass along the direction (never downward) to `impact`; the
// hero then moves by a fifth of the impact per second while it decays, until its length is 0.3 or
// less. The knock-back runs whether or not movement is on.
//
// MoveSpeed is the base speed times the speed perk, which it follows as the perk changes. Each
// start and stop of a walk is logged ("The hero walks from ...", "The hero stops at ...").

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"
#include "engine/tween/Tween.h"

#include <glm/vec3.hpp>

namespace engine {
class CharacterController;
}
class CameraController;
class CharacterAnimationController;
class FootPoofController;
class Modifier;

class PlayerMoveController final : public engine::Component {
public:
    static constexpr float TurnTime = 0.5f;
    static constexpr float ImpactStopLength = 0.3f;
    static constexpr float DefaultMass = 80.0f;

    // Divides knock-back forces. Content that gives no positive, finite mass gets DefaultMass
    // (said once): 0 would make the impact NaN, which never decays and swallows every later hit.
    float mass = DefaultMass;
    glm::vec3 impact{0.0f};
    float animationSpeed = 0.0f;
    bool isCanControll = true;

    // `speedModifier` may be null (no speed perk: the base speed is used as it is).
    void Initialization(engine::CharacterController* characterController,
                        CharacterAnimationController* animationController,
                        FootPoofController* footPoofController, float moveSpeed,
                        Modifier* speedModifier);

    void OnUpdate() override;
    void SetSpeedWithModifier(float value);
    void AddForce(glm::vec3 direction, float force);

    bool IsWork() const { return isWork; }
    void SetIsWork(bool value) { isWork = value; }
    bool IsControllAnimationSpeed() const { return isControllAnimationSpeed; }
    void SetIsControllAnimationSpeed(bool value) { isControllAnimationSpeed = value; }
    bool IsMove() const { return isMove; }
    float MoveSpeed() const { return moveSpeed; }
    float BaseMoveSpeed() const { return baseMoveSpeed; }
    void SetBaseMoveSpeed(float value);
    glm::vec3 JoystickDelta() const { return joystickDelta; }

    FIELDS_FRIEND(PlayerMoveController);

private:
    glm::vec3 GetMoveDelta();
    void MovePlayer(glm::vec3 delta);
    void SetPlayerSpeed();
    void RotatePlayer(glm::vec3 delta);
    engine::Routine ForceRoutine();

    glm::vec3 joystickDelta{0.0f};
    // 1 until a speed perk says otherwise, so that a base speed set without a perk is used as
    // it is rather than multiplied by nothing.
    float modifier = 1.0f;
    float moveSpeed = 0.0f;
    float baseMoveSpeed = 0.0f;
    bool isWork = false;
    bool isControllAnimationSpeed = false;
    bool isMove = false;
    bool reportedMass = false;

    engine::Ref<CameraController> cameraController;
    engine::Ref<engine::CharacterController> characterController;
    engine::Ref<CharacterAnimationController> characterAnimationController;
    engine::Ref<FootPoofController> footPoofController;
    // Removed when replaced or when the hero goes; safe when the perks service goes first.
    engine::ScopedSubscription speedSubscription;
    engine::RoutineHandle forceRoutine;
    engine::Tween turnTween;
};
RECORD_FIELDS(PlayerMoveController, mass);
