#pragma once
// What the three vehicles and their panels share: the hub's four panel events of each vehicle
// kind, the hero test of the mount areas, and the hero's way back into the main scene.

#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "game/foundation/hubs/UIEventTypes.h"

namespace engine {
class SceneObject;
}
class InteractableObjectMarkerBase;

namespace vehicle_riding {

using Callback = ui_events::Callback;
using ShowEvent = engine::Event<engine::Transform&, const Callback&>;
using HideEvent = engine::Event<>;

// The mount and dismount panel events of one vehicle kind on UIController.
struct PanelEvents {
    ShowEvent* showMount;
    HideEvent* hideMount;
    ShowEvent* showDismount;
    HideEvent* hideDismount;
};
PanelEvents CartEvents();
PanelEvents PalletTrackEvents();
PanelEvents BoatEvents();

// Only the hero counts in the vehicles' and the docks' areas: a character marker whose object
// carries the PlayerController.
bool IsHero(const InteractableObjectMarkerBase& marker);

// Unparents the object keeping its world placement and moves it back into the first loaded scene
// (the main scene), so that a location unloading under a vehicle never takes the rider with it.
void ReturnToMainScene(engine::SceneObject& object);

} // namespace vehicle_riding
