/*
 * Binds the vehicle components' C++ types to the names by which content asks for them.
 */
#include "game/map_travel/vehicles/RegisterVehicles.h"

#include "engine/content/RegisterContent.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleEmitter.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/interaction/blockers/BlockerInfoUI.h"
#include "game/map_travel/builders/VehicleBuilders.h"
#include "game/map_travel/vehicles/BoatController.h"
#include "game/map_travel/vehicles/CartController.h"
#include "game/map_travel/vehicles/DockCanvasUI.h"
#include "game/map_travel/vehicles/DockController.h"
#include "game/map_travel/vehicles/PalletTrackController.h"
#include "game/map_travel/vehicles/TransportDataController.h"
#include "game/map_travel/vehicles/VehicleMountUI.h"
#include "game/map_travel/vehicles/VehicleMoveControllers.h"

// Each string is what a content entry gives as its type, so an entry of type
// "PalletTrackController" gets that class. A string changed here no longer matches content already
// written with it, and a new component needs its own line before content can name it.
void RegisterVehicleTypes() {
    engine::RegisterContentComponent<BoatBuilder>("BoatBuilder");
    engine::RegisterContentComponent<BoatController>("BoatController");
    engine::RegisterContentComponent<BoatMountUI>("BoatMountUI");
    engine::RegisterContentComponent<BoatMoveController>("BoatMoveController");
    // GroundVehicleBase and VehicleMountUIBase have no entry: both have pure virtual methods, so
    // only concrete classes such as CartController and CartMountUI can be created.
    engine::RegisterContentComponent<CartController>("CartController");
    engine::RegisterContentComponent<CartMountUI>("CartMountUI");
    engine::RegisterContentComponent<CartMoveController>("CartMoveController");
    engine::RegisterContentComponent<DockCanvasUI>("DockCanvasUI");
    engine::RegisterContentComponent<DockController>("DockController");
    engine::RegisterContentComponent<PalletTrackBuilder>("PalletTrackBuilder");
    engine::RegisterContentComponent<PalletTrackController>("PalletTrackController");
    engine::RegisterContentComponent<PalletTrackMoveController>("PalletTrackMoveController");
    engine::RegisterContentComponent<PalletTrackUI>("PalletTrackUI");
    engine::RegisterContentComponent<TransportDataController>("TransportDataController");
}
