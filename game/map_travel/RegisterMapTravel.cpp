// Registration of the world map and travel folder's content types.

#include "game/map_travel/RegisterMapTravel.h"

#include "engine/content/RegisterContent.h"
#include "game/map_travel/AttackMapRegionUI.h"
#include "game/map_travel/BoatController.h"
#include "game/map_travel/BossMarker.h"
#include "game/map_travel/CatchMapRegionUI.h"
#include "game/map_travel/MapCameraMoveController.h"
#include "game/map_travel/MapContentUI.h"
#include "game/map_travel/MapController.h"
#include "game/map_travel/MapLocation.h"
#include "game/map_travel/MapLocationController.h"
#include "game/map_travel/MapLocationInfo.h"
#include "game/map_travel/MapObjectController.h"
#include "game/map_travel/MapTileController.h"
#include "game/map_travel/MapTileOpenCost.h"
#include "game/map_travel/OffscreenPlayerMarker.h"
#include "game/map_travel/OpenMapButton.h"
#include "game/map_travel/RegionTeleporterButton.h"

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
    engine::RegisterContentComponent<MapTileOpenCostCell>("MapTileOpenCostCell");
    engine::RegisterContentComponent<OffscreenPlayerMarker>("OffscreenPlayerMarker");
    engine::RegisterContentComponent<OpenMapButton>("OpenMapButton");
    engine::RegisterContentComponent<RegionTeleporterButton>("RegionTeleporterButton");
}
