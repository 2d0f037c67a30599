// Registration of the world map and travel folder's content types.

#include "game/map_travel/RegisterMapTravel.h"

#include "engine/content/RegisterContent.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/map_travel/opening/BoatController.h"
#include "game/map_travel/opening/MapContentUI.h"
#include "game/map_travel/opening/MapController.h"
#include "game/map_travel/opening/OpenMapButton.h"
#include "game/map_travel/screen/MapCameraMoveController.h"
#include "game/map_travel/screen/MapLocation.h"
#include "game/map_travel/screen/MapLocationController.h"
#include "game/map_travel/screen/MapObjectController.h"
#include "game/map_travel/tiles/BossMarker.h"
#include "game/map_travel/tiles/MapLocationInfo.h"
#include "game/map_travel/tiles/MapTileController.h"
#include "game/map_travel/tiles/MapTileOpenCost.h"
#include "game/map_travel/tiles/OffscreenPlayerMarker.h"
#include "game/map_travel/travel/AttackMapRegionUI.h"
#include "game/map_travel/travel/CatchMapRegionUI.h"
#include "game/map_travel/travel/PalletTrackItem.h"
#include "game/map_travel/travel/RegionTeleporterButton.h"

// Ties component classes to the strings that content names them by: an object written with "type":
// "MapContentUI" is matched through the string given here, not through the C++ name. Each string
// repeats its class name letter for letter, so a rename of a class has to leave the string alone,
// or change the content along with it. The entries run in alphabetical order, which makes a double
// or absent one easy to spot; none of the calls uses a result of another.
void RegisterMapTravelTypes() {
    engine::RegisterContentComponent<AttackMapRegionUI>("AttackMapRegionUI");
    engine::RegisterContentComponent<BoatController>("BoatController");
    engine::RegisterContentComponent<BossMarker>("BossMarker");
    engine::RegisterContentComponent<CatchMapRegionUI>("CatchMapRegionUI");
    engine::RegisterContentComponent<MapCameraMoveController>("MapCameraMoveController");
    engine::RegisterContentComponent<MapContentUI>("MapContentUI");
    engine::RegisterContentComponent<MapController>("MapController");
    engine::RegisterContentComponent<MapLocation>("MapLocation");
    engine::RegisterContentComponent<MapLocationController>("MapLocationController");
    engine::RegisterContentComponent<MapLocationInfo>("MapLocationInfo");
    engine::RegisterContentComponent<MapObjectController>("MapObjectController");
    engine::RegisterContentComponent<MapTileController>("MapTileController");
    engine::RegisterContentComponent<MapTileOpenCost>("MapTileOpenCost");
    // The cell has no include of its own above; its declaration arrives through one of the other
    // headers, so trimming the includes can break this entry although no header bears its name.
    engine::RegisterContentComponent<MapTileOpenCostCell>("MapTileOpenCostCell");
    engine::RegisterContentComponent<OffscreenPlayerMarker>("OffscreenPlayerMarker");
    engine::RegisterContentComponent<OpenMapButton>("OpenMapButton");
    engine::RegisterContentComponent<PalletTrackItem>("PalletTrackItem");
    engine::RegisterContentComponent<RegionTeleporterButton>("RegionTeleporterButton");
}
