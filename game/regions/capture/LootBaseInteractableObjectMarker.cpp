/*
 * Links a loot base to the region on its own object at start; when there is none, the error is
 * logged and the reference stays empty.
 */
#include "game/regions/capture/LootBaseInteractableObjectMarker.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/regions/capture/RegionController.h"

void LootBaseInteractableObjectMarker::OnStart() {
    regionController = Object().Find<RegionController>();
    if (regionController.Get() == nullptr) {
        engine::Log::Error("loot base '{}': no RegionController on its object; nothing delivered "
                           "here reaches a stock",
                           Object().Name());
    }
}
