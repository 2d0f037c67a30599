#pragma once
// PetAnimationController: the pet's animator. SetAnimation cross-fades to the state named by the
// key ("Idle", "Run"), the transition given as a share of the leaving clip (callers use 0.2).
// SetSpeed sets the float "RunSpeed" to the speed over the agent's configured speed, clamped to
// 0..1 (0 when the agent's speed is 0 or there is no agent). changableAnimations is editor data
// that nothing reads.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"

#include <string>

class PetController;

class PetAnimationController final : public engine::Component {
public:
    enum class AnimationKeys : int { RunSpeed = 0, Idle = 1, Run = 2 };

    engine::Ref<engine::Animator> animator;

    void Init(PetController& pet);
    void SetAnimation(AnimationKeys key, float transitionTime);
    void SetSpeed(float speed);
    float LastSpeed() const { return lastSpeed; }

    static const char* KeyName(AnimationKeys key);

private:
    engine::Ref<PetController> petController;
    float lastSpeed = 0.0f;
};
RECORD_FIELDS(PetAnimationController, animator);
