#pragma once
// MapContentUI: the frame of the world map screen: its close button, the lost-region screen and
// the death drops held until the map closes.
//
// When it starts: the close button closes the map (HideMap) and the lost screen's button hides
// that screen (HideLoseUI); the main content shows (alpha 1) and the lost content takes no
// touches. The hub's OnCloseMap closes the map (HideMap) and OnAttackRegionLose shows the lost
// screen (ShowFail) while it is enabled. HideMap: the map button's HideMap (without a map button,
// the hub's HideMapUI), then the held drops.
//
// Held drops: it listens to the user-interface hub's death-drop event and holds every drop step
// it is handed, in the order of the kills, until the player closes the map; then each held step
// runs once, oldest first. Nothing is forgotten: several kills before a close all drop their
// loot. A step handed over while the held ones run (a drop that kills) waits for the next close.
// Should the screen go away before a close (a scene or location change), the held steps run then:
// their loot is not lost. Held steps are not saved: a game that quits with some held loses them,
// with a warning (their resources were granted at the kill when the drop grants immediately).
//
// ShowFail (a region was lost, the map opens on it): the lost content fades in over 1 s and the
// main content out, the lost content takes the touches; the lost location's name (its localised
// code, else its default name); the region record of that location (the last one in the list):
// for the first four resource types of its stock, in order, cell i shows the icon and "-h" with
// h = amount / 2 (integer division), and the stock loses h; the other cells stay hidden; the
// reduced stock is saved with every other field of the record unchanged, in one write. A lost
// location without a region record is logged and changes nothing. HideLoseUI closes the map and
// fades back.
//
//   { "type": "MapContentUI", "fields": { "closeButton": { "ref": "Map Close", "component":
//     "Button" }, "closeLoseButton": { "ref": "Map Lost Close", "component": "Button" },
//     "openMapButton": { "ref": "Map Open", "component": "OpenMapButton" }, "mainContent": ...,
//     "loseContent": ..., "itemsImages": [ ... ], "itemsCount": [ ... ],
//     "locationNameText": ... } }

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/foundation/hubs/UIEventTypes.h"
#include "game/map_travel/opening/OpenMapButton.h"

#include <cstddef>
#include <vector>

class MapContentUI final : public engine::Component {
public:
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> closeLoseButton;
    engine::Ref<OpenMapButton> openMapButton;
    engine::Ref<engine::CanvasGroup> mainContent;
    engine::Ref<engine::CanvasGroup> loseContent;
    std::vector<engine::Ref<engine::Image>> itemsImages;
    std::vector<engine::Ref<engine::TextLabel>> itemsCount;
    engine::Ref<engine::TextLabel> locationNameText;

    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    void HideMap();
    // The close button's press: HideMap.
    void CloseButtonPressed() { HideMap(); }
    void ShowFail();
    void HideLoseUI();
    void AddCallback(const ui_events::Callback& callback) { AddDeathDrop(callback); }

    std::size_t HeldDropCount() const { return heldDrops.size(); }

    FIELDS_FRIEND(MapContentUI);

private:
    void AddDeathDrop(const ui_events::Callback& callback);
    void RunHeldDrops();

    std::vector<ui_events::Callback> heldDrops;
    void CrossFade(bool toLost);

    engine::ScopedSubscription subscription;
    engine::ScopedSubscription closeSubscription;
    engine::ScopedSubscription loseSubscription;
    std::vector<engine::ScopedSubscription> buttonSubscriptions;
};
RECORD_FIELDS(MapContentUI, closeButton, closeLoseButton, openMapButton, mainContent, loseContent,
              itemsImages, itemsCount, locationNameText);
