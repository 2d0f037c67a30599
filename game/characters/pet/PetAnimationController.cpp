/*
 * Turns the pet's state and pace into animator calls: a cross-fade to a named state, and a float
 * holding the pace as a share of the agent's speed. Init has to come first for that share to leave
 * 0, because the agent is reached through the controller stored there.
 */
#include "game/characters/pet/PetAnimationController.h"

#include "engine/navigation/NavMeshAgent.h"
#include "game/characters/pet/PetController.h"

#include <algorithm>

const char* PetAnimationController::KeyName(AnimationKeys key) {
    switch (key) {
    case AnimationKeys::RunSpeed:
        return "RunSpeed";
    case AnimationKeys::Idle:
        return "Idle";
    case AnimationKeys::Run:
        return "Run";
    }
    return "Idle";
}

void PetAnimationController::Init(PetController& pet) {
    petController = engine::Ref<PetController>(&pet);
}

void PetAnimationController::SetAnimation(AnimationKeys key, float transitionTime) {
    if (engine::Animator* a = animator.Get()) {
        a->CrossFade(KeyName(key), transitionTime);
    }
}

void PetAnimationController::SetSpeed(float speed) {
    const PetController* pet = petController.Get();
    const engine::NavMeshAgent* agent = pet != nullptr ? pet->Agent() : nullptr;
    const float top = agent != nullptr ? agent->speed : 0.0f;
    // With an agent speed of 4, a speed of 3 gives 0.75 and 6 gives 1; testing top first avoids
    // dividing by zero.
    lastSpeed = top > 0.0f ? std::clamp(speed / top, 0.0f, 1.0f) : 0.0f;
    if (engine::Animator* a = animator.Get()) {
        a->SetFloat(KeyName(AnimationKeys::RunSpeed), lastSpeed);
    }
}
