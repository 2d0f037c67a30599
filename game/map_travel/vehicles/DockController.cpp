/*
 * Ties a pier's two sensing areas, the shared boat panels and one boat together. Area reports
 * decide which boat belongs to the dock and which button the hero is offered; the buttons call
 * back into OnSpawnBoatButtonClick, Mount and Dismount, which drive the boat. boatController is
 * the shared state: null means no boat lies here. The areas are muted around summoning and leaving
 * so that their reports do not disturb the panels, and the delayed steps hold a Ref to the dock,
 * so they do nothing once it is destroyed.
 */
#include "game/map_travel/vehicles/DockController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/Singleton.h"
#include "game/map_travel/vehicles/BoatController.h"
#include "game/map_travel/vehicles/TransportDataController.h"
#include "game/map_travel/vehicles/VehicleRiding.h"
#include "game/player/hero/PlayerController.h"

COMPONENT_TYPE_DEFINITION(DockController);

void DockController::Init() {
    // Both OnStart and the boat builder may call Init; a second pass would subscribe the area
    // handlers twice.
    if (initialised) {
        return;
    }
    initialised = true;
    transportDataController = Singleton::TryGetSingleton<TransportDataController>();
    playerController = Singleton::TryGetSingleton<PlayerController>();
    if (InteractableAreaHelper* area = spawnBoatArea.Get()) {
        area->OnObjectAdd.Subscribe(*this, [this](InteractableObjectMarkerBase& m) {
            InteractableAreaHelper_OnObjectAdd(m);
        });
        area->OnObjectRemove.Subscribe(*this, [this](InteractableObjectMarkerBase& m) {
            InteractableAreaHelper_OnObjectRemove(m);
        });
    }
    if (InteractableAreaHelper* area = sitToBoatArea.Get()) {
        area->OnObjectAdd.Subscribe(
            *this, [this](InteractableObjectMarkerBase& m) { SitToBoatArea_OnObjectAdd(m); });
        area->OnObjectRemove.Subscribe(
            *this, [this](InteractableObjectMarkerBase& m) { SitToBoatArea_OnObjectRemove(m); });
    }
    if (BoatController* boat = boatController.Get()) {
        boat->Init();
        // Has to follow Init, because registering the boat there switches its object off.
        boat->Object().SetActive(true);
    }
}

void DockController::InteractableAreasControll(bool value) {
    for (InteractableAreaHelper* area : {spawnBoatArea.Get(), sitToBoatArea.Get()}) {
        if (area != nullptr) {
            area->Object().SetActive(value);
        }
    }
    engine::Log::Info("dock '{}': areas {}", Object().Name(), value ? "on" : "off");
}

// Mutes or unmutes the reports and leaves the area objects active, unlike
// InteractableAreasControll, which switches the objects themselves.
void DockController::AreasReport(bool value) {
    for (InteractableAreaHelper* area : {spawnBoatArea.Get(), sitToBoatArea.Get()}) {
        if (area != nullptr) {
            area->isWork = value;
        }
    }
}

BoatController* DockController::BoatOf(InteractableObjectMarkerBase& marker) {
    // Null for another kind of marker and also for a boat marker with no BoatController on its
    // object; the callers then go on to test for the hero.
    if (dynamic_cast<BoatInteractableObjectMarker*>(&marker) == nullptr) {
        return nullptr;
    }
    return marker.Object().Find<BoatController>();
}

void DockController::InteractableAreaHelper_OnObjectAdd(InteractableObjectMarkerBase& marker) {
    if (BoatController* boat = BoatOf(marker)) {
        // The latest arrival takes the place of a boat noted earlier.
        boatController = boat;
        engine::Log::Info("dock '{}': boat '{}' moored", Object().Name(), boat->Object().Name());
        // The hero can ride in from another dock, so the leave button must be offered here too;
        // pressing it lets him off at this dock's dismountPosition.
        if (boat->IsMounted() && uiPosition.Get() != nullptr) {
            UIController::InvokeOnShowBoatDismountUI(*uiPosition.Get(),
                                                     [self = engine::Ref<DockController>(this)] {
                                                         if (DockController* dock = self.Get()) {
                                                             dock->Dismount();
                                                         }
                                                     });
        }
        return;
    }
    if (vehicle_riding::IsHero(marker)) {
        if (InteractableAreaHelper* pier = sitToBoatArea.Get()) {
            pier->isWork = true;
        }
    }
}

void DockController::InteractableAreaHelper_OnObjectRemove(InteractableObjectMarkerBase& marker) {
    if (BoatController* boat = BoatOf(marker)) {
        // Another boat may have taken the place since. If A is moored, B arrives and A then
        // leaves, boatController stays B.
        if (boatController.Get() == boat) {
            boatController = nullptr;
        }
        engine::Log::Info("dock '{}': boat '{}' left", Object().Name(), boat->Object().Name());
        UIController::InvokeOnHideBoatDismountUI();
        return;
    }
    if (vehicle_riding::IsHero(marker)) {
        if (InteractableAreaHelper* pier = sitToBoatArea.Get()) {
            pier->isWork = false;
        }
    }
}

void DockController::SitToBoatArea_OnObjectAdd(InteractableObjectMarkerBase& marker) {
    engine::Transform* anchor = uiPosition.Get();
    if (!vehicle_riding::IsHero(marker) || anchor == nullptr) {
        return;
    }
    engine::Ref<DockController> self(this);
    // The choice is made at the moment the hero steps in; a boat that moors while he stands there
    // does not swap the button by itself.
    if (boatController.Get() == nullptr) {
        UIController::InvokeOnSpawnBoatUIShow(*anchor, [self] {
            if (DockController* dock = self.Get()) {
                dock->OnSpawnBoatButtonClick();
            }
        });
    } else {
        UIController::InvokeOnShowBoatMountUI(*anchor, [self] {
            if (DockController* dock = self.Get()) {
                dock->Mount();
            }
        });
    }
}

void DockController::SitToBoatArea_OnObjectRemove(InteractableObjectMarkerBase& marker) {
    if (!vehicle_riding::IsHero(marker)) {
        return;
    }
    // Both panels are hidden because boatController may have changed since he entered, so it no
    // longer tells which one was shown.
    UIController::InvokeOnSpawnBoatUIHide();
    UIController::InvokeOnHideBoatMountUI();
}

void DockController::OnSpawnBoatButtonClick() {
    TransportDataController* registry = transportDataController.Get();
    PlayerController* hero = playerController.Get();
    // A missing registry or hero counts as no boat, and the summon button then stays up for
    // another try.
    BoatController* boat =
        registry != nullptr && hero != nullptr ? registry->GetBoat(hero->GetPosition()) : nullptr;
    if (boat == nullptr) {
        return; // the registry said why, once
    }
    // Stored here and not left to the mooring area, which is muted a few lines below while the
    // boat appears. Mount needs it as soon as the board button is pressed.
    boatController = boat;
    if (engine::Transform* spawn = boatSpawnPosition.Get()) {
        boat->Summon(spawn->WorldPosition(), spawn->WorldRotation());
    }
    UIController::InvokeOnSpawnBoatUIHide();
    AreasReport(false);
    engine::Tweens::After(SettleSeconds, [self = engine::Ref<DockController>(this)] {
        DockController* dock = self.Get();
        if (dock == nullptr) {
            return;
        }
        if (engine::Transform* anchor = dock->uiPosition.Get()) {
            // Offered directly, since the hero already stood on the pier when the summon button
            // was chosen and may not enter the area again.
            UIController::InvokeOnShowBoatMountUI(*anchor, [self] {
                if (DockController* d = self.Get()) {
                    d->Mount();
                }
            });
        }
        dock->AreasReport(true);
    });
}

void DockController::Mount() {
    BoatController* boat = boatController.Get();
    // The boat may have left, or been destroyed, between the button being shown and pressed.
    if (boat == nullptr) {
        return;
    }
    boat->OnMountButtonClick();
    if (InteractableAreaHelper* pier = sitToBoatArea.Get()) {
        // Only the pier area is muted. The mooring area must go on reporting, since the boat's
        // departure is what hides the leave button and clears boatController.
        pier->isWork = false;
    }
    if (engine::Transform* anchor = uiPosition.Get()) {
        UIController::InvokeOnShowBoatDismountUI(*anchor,
                                                 [self = engine::Ref<DockController>(this)] {
                                                     if (DockController* dock = self.Get()) {
                                                         dock->Dismount();
                                                     }
                                                 });
    }
}

void DockController::Dismount() {
    BoatController* boat = boatController.Get();
    if (boat == nullptr) {
        return;
    }
    // Cleared before anything else, so that a mooring report of this boat no longer brings the
    // leave button back.
    boat->SetIsMounted(false);
    AreasReport(false);
    UIController::InvokeOnHideBoatDismountUI();
    // Without a dismountPosition the hero is let off at the boat's own position.
    const glm::vec3 to = dismountPosition.Get() != nullptr ? dismountPosition->WorldPosition()
                                                           : boat->GetTransform().WorldPosition();
    // The areas stay muted while the hero moves ashore and are opened by the callback at the end,
    // so crossing them on the way raises no button.
    boat->OnDismountButtonClick(to, [self = engine::Ref<DockController>(this)] {
        if (DockController* dock = self.Get()) {
            dock->AreasReport(true);
        }
    });
}
