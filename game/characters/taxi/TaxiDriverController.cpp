/*
 * Relays a taxi stop's calls to the driver's model and animation controller, and skips a call
 * whose reference is empty.
 */
#include "game/characters/taxi/TaxiDriverController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/player/animation/CharacterAnimationController.h"

void TaxiDriverController::VisualControll(bool isEnable) {
    if (ModelMarker* marker = model.Get()) {
        marker->Object().SetActive(isEnable);
    } else if (!warnedModel) {
        // Each missing reference has its own flag, so a warning about the model does not silence a
        // later one about the animation controller.
        warnedModel = true;
        engine::Log::Warning("taxi driver '{}': no model to show or hide", Object().Name());
    }
}

void TaxiDriverController::SetAnimation(AnimationKeys key) {
    if (CharacterAnimationController* animation = characterAnimationController.Get()) {
        animation->SetAnimation(key);
    } else if (!warnedAnimation) {
        warnedAnimation = true;
        engine::Log::Warning("taxi driver '{}': no animation controller", Object().Name());
    }
}
