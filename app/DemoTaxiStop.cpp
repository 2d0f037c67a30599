/*
 * Passes area events on to a taxi driver. OnStart subscribes to objects entering and leaving the
 * look area and entering the drive area, and the handlers let through just those markers whose
 * scene object carries the hero. Each area is remembered next to its tokens so that OnDestroyed
 * can undo the same subscriptions.
 */
#include "app/DemoTaxiStop.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/characters/taxi/TaxiDriverController.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/player/hero/PlayerController.h"

namespace drifters {

namespace {

bool CarriesHero(InteractableObjectMarkerBase& marker) {
    return marker.Object().Find<PlayerController>() != nullptr;
}

} // namespace

void DemoTaxiStop::OnStart() {
    if (driver.Get() == nullptr) {
        engine::Log::Error("demo taxi stop '{}': no driver", Object().Name());
        // Nothing has been subscribed yet, so OnDestroyed finds no remembered area and has nothing
        // to undo.
        return;
    }
    if (InteractableAreaHelper* area = lookArea.Get()) {
        // Kept apart from the public lookArea, which may be reassigned later: the tokens below
        // belong to this area.
        lookSubscribed = area;
        lookIn = area->OnObjectAdd.Subscribe(
            *this, [this](InteractableObjectMarkerBase& marker) { Look(marker, true); });
        lookOut = area->OnObjectRemove.Subscribe(
            *this, [this](InteractableObjectMarkerBase& marker) { Look(marker, false); });
    }
    if (InteractableAreaHelper* area = driveArea.Get()) {
        driveSubscribed = area;
        boardIn = area->OnObjectAdd.Subscribe(
            *this, [this](InteractableObjectMarkerBase& marker) { Board(marker); });
    }
}

void DemoTaxiStop::Look(InteractableObjectMarkerBase& marker, bool entered) {
    // Resolved again on each event, since the driver may be gone by then.
    TaxiDriverController* taxiDriver = driver.Get();
    if (taxiDriver == nullptr || !CarriesHero(marker)) {
        return;
    }
    if (entered) {
        taxiDriver->OnPlayerEnterInLookAreaInvoke();
    } else {
        taxiDriver->OnPlayerExitFromLookAreaInvoke();
    }
}

void DemoTaxiStop::Board(InteractableObjectMarkerBase& marker) {
    if (TaxiDriverController* taxiDriver = driver.Get(); taxiDriver && CarriesHero(marker)) {
        taxiDriver->OnPlayerEnterInDriveAreaInvoke();
    }
}

void DemoTaxiStop::OnDestroyed() {
    if (InteractableAreaHelper* area = lookSubscribed.Get()) {
        area->OnObjectAdd.Unsubscribe(lookIn);
        area->OnObjectRemove.Unsubscribe(lookOut);
    }
    if (InteractableAreaHelper* area = driveSubscribed.Get()) {
        area->OnObjectAdd.Unsubscribe(boardIn);
    }
}

} // namespace drifters
