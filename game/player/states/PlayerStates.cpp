#include "game/player/states/PlayerStates.h"

#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/hero/PlayerStateController.h"

using state_detail::Type;

std::vector<std::type_index> PlayerRunState::GetStateNeedInDataTypes() const {
    return {Type<CharacterAnimationController>()};
}

void PlayerRunState::StartState() {
    ++startCount;
    // The driver's animation front, not the bundle's: the run state also starts when it is
    // returned unavailable, with the bundle of an earlier choice.
    ::PlayerStateController* driver = PlayerStateController();
    CharacterAnimationController* animation =
        driver != nullptr ? driver->animatorController.Get() : nullptr;
    if (animation == nullptr) {
        return;
    }
    animation->SetBodyLookTarget(nullptr);
    animation->SetAnimation(AnimationKeys::Run);
}
