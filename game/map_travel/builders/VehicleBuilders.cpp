/*
 * Supplies the steps in which the two vehicles differ, while the base class decides when each one
 * runs. The boat side is mostly about the dock, whose areas follow the boat's availability; the
 * truck side is about the icon that gives way to the truck. Both set a part's start pose and leave
 * the flight back to the base.
 */
#include "game/map_travel/builders/VehicleBuilders.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/interaction/blockers/BlockerInfoUI.h"
#include "game/map_travel/vehicles/BoatController.h"
#include "game/map_travel/vehicles/DockController.h"
#include "game/map_travel/vehicles/PalletTrackController.h"

COMPONENT_TYPE_DEFINITION(BoatBuilder);
COMPONENT_TYPE_DEFINITION(PalletTrackBuilder);

engine::SceneObject* BoatBuilder::VehicleObject() const {
    BoatController* boat = boatController.Get();
    return boat != nullptr ? &boat->Object() : nullptr;
}

void BoatBuilder::BeforeInit() {
    if (DockController* dock = dockController.Get()) {
        dock->Init(); // once: a dock that started already does nothing here
    }
    // A dock that holds no boat of its own does not start this one: the yard does, so that the
    // boat it raises joins the transport registry (and a dock's summon can find it).
    if (BoatController* boat = boatController.Get(); boat != nullptr && !boat->IsInitialised()) {
        // The IsInitialised test above skips a boat that its dock, or its own start, has already
        // set up.
        boat->Init();
    }
}

void BoatBuilder::AtStart() {
    if (DockController* dock = dockController.Get()) {
        // Runs in each Init, built or not; for a built boat LoadedBuilt follows in the same Init
        // and switches the areas on again.
        dock->InteractableAreasControll(false);
    }
}

void BoatBuilder::LoadedBuilt() {
    if (DockController* dock = dockController.Get()) {
        dock->InteractableAreasControll(true);
    }
}

void BoatBuilder::LastStagePaid() {
    if (DockController* dock = dockController.Get()) {
        dock->InteractableAreasControll(true);
    }
}

void BoatBuilder::PlacePartAtStart(engine::Transform& part, glm::vec3 position,
                                   glm::quat /*rotation*/) {
    engine::Random& random = engine::GameRandom();
    // The radius scales a point inside the unit ball, so a part may start anywhere up to 2 units
    // away, below its place included.
    part.SetWorldPosition(position + ScatterRadius * random.InsideUnitSphere());
    part.SetWorldRotation(random.Rotation());
}

engine::SceneObject* PalletTrackBuilder::VehicleObject() const {
    PalletTrackController* truck = trackController.Get();
    return truck != nullptr ? &truck->Object() : nullptr;
}

void PalletTrackBuilder::LoadedBuilt() {
    if (engine::Transform* icon = palletIcon.Get()) {
        icon->Object().SetActive(false);
    }
}

void PalletTrackBuilder::VehicleShown() {
    if (engine::Transform* icon = palletIcon.Get()) {
        icon->Object().SetActive(false);
    }
}

void PalletTrackBuilder::PlacePartAtStart(engine::Transform& part, glm::vec3 position,
                                          glm::quat rotation) {
    // A part whose place is (5, 0, 3) starts at (5, 2, 3) and drops straight down.
    part.SetWorldPosition(position + glm::vec3(0.0f, RiseHeight, 0.0f));
    part.SetWorldRotation(rotation);
}
