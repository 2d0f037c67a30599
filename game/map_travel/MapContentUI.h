#pragma once
// MapContentUI: the world map screen. Partial: so far only its part in the death drops; the map
// screen itself, its fail screen and travel come with the world map and travel. It listens to the
// user-interface hub's death-drop event and holds every drop step it is handed, in the order of
// the kills, until the player closes the map with its close button; then the map is hidden and
// each held step runs once, oldest first. Nothing is forgotten: several kills before a close all
// drop their loot. A step handed over while the held ones run (a drop that kills) waits for the
// next close. Should the screen go away before a close (a scene or location change), the held
// steps run then: their loot is not lost. Held steps are not saved: a game that quits with some
// held loses them, with a warning (their resources were granted at the kill when the drop grants
// immediately).
//
//   { "type": "MapContentUI" }

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/serial/Fields.h"
#include "game/foundation/hubs/UIEventTypes.h"

#include <cstddef>
#include <vector>

class MapContentUI final : public engine::Component {
public:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    // The close button: hides the map (through the hub) and runs the held drop steps.
    void CloseButtonPressed();

    std::size_t HeldDropCount() const { return heldDrops.size(); }

    FIELDS_FRIEND(MapContentUI);

private:
    void AddDeathDrop(const ui_events::Callback& callback);
    void RunHeldDrops();

    std::vector<ui_events::Callback> heldDrops;
    engine::ScopedSubscription subscription;
};
RECORD_NO_FIELDS(MapContentUI);
