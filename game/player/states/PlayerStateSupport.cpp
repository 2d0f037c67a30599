/*
 * Lets the hero's states work with missing pieces: where no hero, animation front or look point is
 * found, the result is null or a simpler one instead of a failure. The two routine helpers pass on
 * to the global Coroutines host, and the handle one returns is what the other needs to stop the
 * work.
 */
#include "game/player/states/PlayerStateSupport.h"

#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/sensing/StateBase.h"
#include "game/foundation/startup/Coroutines.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/animation/CharacterAnimationController.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/hero/PlayerStateController.h"

namespace player_states {

PlayerController* Hero(const StateBase& state) {
    if (PlayerController* registered = Singleton::TryGetSingleton<PlayerController>()) {
        return registered;
    }
    const ::PlayerStateController* driver = state.PlayerStateController();
    return driver != nullptr ? driver->playerController.Get() : nullptr;
}

void LookAt(CharacterAnimationController* animation, InteractableObjectMarkerBase& target) {
    if (animation == nullptr) {
        return;
    }
    // Stays null in three cases: the marker is not damagable, it has no look point controller, or
    // the controller returns no point. The marker's own transform then serves.
    engine::Transform* point = nullptr;
    if (auto* damagable = dynamic_cast<DamagableInteractableObjectMarker*>(&target)) {
        if (LookPointController* points = damagable->lookPointController.Get()) {
            point = points->GetClossestPoint(animation->GetTransform());
        }
    }
    animation->SetBodyLookTarget(point != nullptr ? point : &target.GetTransform());
}

AnimCatcher* CatcherOf(const CharacterAnimationController* animation) {
    return animation != nullptr ? animation->GetAnimCatcher() : nullptr;
}

engine::RoutineHandle StartOnHost(engine::Routine routine) {
    return Coroutines::StartRoutine(std::move(routine));
}

// Taken by reference so that the reset empties the caller's own handle, not a copy.
void StopOnHost(engine::RoutineHandle& handle) {
    Coroutines::StopRoutine(handle);
    handle = {};
}

} // namespace player_states
