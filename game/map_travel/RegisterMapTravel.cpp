// Registration of the world map and travel folder's content types.

#include "game/map_travel/RegisterMapTravel.h"

#include "engine/content/RegisterContent.h"
#include "game/map_travel/MapContentUI.h"

void RegisterMapTravelTypes() {
    engine::RegisterContentComponent<MapContentUI>("MapContentUI");
}
