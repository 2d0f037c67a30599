#pragma once
// MapController: the registered service that takes control away from the hero while the map is
// open and switches the user interface. ShowMap: the hero loses control and the head-up display
// is told the map opens (it fades out shortly after). HideMap: the hero gets control back, the
// map's interface is hidden (the head-up display comes back, the hub raises OnHideMap) and the
// main camera draws the world again 300 ms later. When it starts it hides the map's interface
// once. A missing hero, hub or camera service is skipped.
//
//   { "type": "MapController" }

#include "engine/core/Component.h"
#include "engine/serial/Fields.h"
#include "game/foundation/startup/Singleton.h"

class MapController final : public engine::Component, public ISingletonObject {
public:
    void OnWake() override;
    void OnStart() override;
    void OnSingletonCreate() override {}

    void ShowMap();
    void HideMap();

    FIELDS_FRIEND(MapController);
};
RECORD_NO_FIELDS(MapController);
