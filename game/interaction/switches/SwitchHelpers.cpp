/*
 * Logs the markers that enter and leave an area. OnStart finds the area and subscribes, and both
 * events end in Report with a different prefix.
 */
#include "game/interaction/switches/SwitchHelpers.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"

#include <string>

void TESTInteractablearea::OnStart() {
    InteractableAreaHelper* area = interactableAreaHelper.Get();
    if (area == nullptr) {
        // A wired area comes first; the object's own is the fallback.
        area = Object().Find<InteractableAreaHelper>();
    }
    if (area == nullptr) {
        engine::Log::Warning("area tester '{}': no area to watch", Object().Name());
        return;
    }
    // The scoped subscriptions are kept in the member because letting one go ends it.
    subscriptions.push_back(area->OnObjectAdd.SubscribeScoped(
        [this](InteractableObjectMarkerBase& marker) { Report("In  ", marker); }));
    subscriptions.push_back(area->OnObjectRemove.SubscribeScoped(
        [this](InteractableObjectMarkerBase& marker) { Report("Out  ", marker); }));
}

void TESTInteractablearea::Report(const char* prefix, InteractableObjectMarkerBase& marker) {
    engine::Log::Error("{}{}", prefix, marker.Object().Name());
}
