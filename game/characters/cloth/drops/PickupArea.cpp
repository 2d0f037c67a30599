/*
 * Reduces an area's marker reports to one flag and one callback about the hero. Follow wires Added
 * and Removed to the area; Added raises the flag and calls back, Removed lowers it.
 */
#include "game/characters/cloth/drops/PickupArea.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/player/hero/PlayerController.h"

bool PickupArea::Follow(InteractableAreaHelper* area, const char* what, const std::string& name,
                        Entered onEntered) {
    // Runs before the null check, so a failed Follow does not leave the earlier area connected.
    // The new handlers capture this, so the object must stay at its address while it follows.
    subscriptions.clear();
    entered = std::move(onEntered);
    if (area == nullptr) {
        engine::Log::Error("{} '{}': no pick-up area; it can never be collected", what, name);
        return false;
    }
    subscriptions.push_back(area->OnObjectAdd.SubscribeScoped(
        [this](InteractableObjectMarkerBase& marker) { Added(marker); }));
    subscriptions.push_back(area->OnObjectRemove.SubscribeScoped(
        [this](InteractableObjectMarkerBase& marker) { Removed(marker); }));
    return true;
}

void PickupArea::SetCollectable(InteractableAreaHelper* area, bool value) {
    if (area != nullptr) {
        area->Object().SetActive(value);
    }
}

void PickupArea::Added(InteractableObjectMarkerBase& marker) {
    PlayerController* hero = PlayerController::HeroOf(marker);
    if (hero == nullptr || heroInside) {
        return;
    }
    // Set before the callback, so code called from there already reads IsHeroInside as true.
    heroInside = true;
    if (entered) {
        entered(*hero);
    }
}

void PickupArea::Removed(InteractableObjectMarkerBase& marker) {
    if (PlayerController::HeroOf(marker) != nullptr) {
        heroInside = false;
    }
}
