#pragma once
// PerksChanger: the world spot where the player may choose all perks anew. When the hero walks
// in holding at least 10 reward tickets, it asks the UI hub for the perk re-choice window; with
// fewer it does nothing, and leaving does nothing either. The window itself charges the tickets.
// Each visit of the hero is one line saying how many tickets it holds and whether the window opens.
//
// Its trigger area (interactableArea, else the area on the spot's own object) reports markers;
// the spot subscribes to its OnObjectAdd and OnObjectRemove when it starts, with itself as owner.
// The area reports once per touching collider pair, so every visit asks again, and a hero whose
// marker object has two colliders in the area asks twice.
//
// A spot without an area, or a scene without the global save data, is logged once and never
// opens the window.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/foundation/save/GlobalSaveData.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"

class PerksChanger final : public engine::Component {
public:
    // The window opens from this many tickets on.
    static constexpr int RequiredTickets = 10;

    // Editor-set; when left empty, the area on the spot's own object is used.
    engine::Ref<InteractableAreaHelper> interactableArea;

    // Subscribes to the area and fetches the global save data from the registry.
    void OnStart() override;

    FIELDS_FRIEND(PerksChanger);

private:
    void OnObjectAdd(InteractableObjectMarkerBase& marker);
    void OnObjectRemove(InteractableObjectMarkerBase& marker);

    // Null (reported once) when the scene registers no global save data.
    GlobalSaveData* SaveData();

    engine::Ref<GlobalSaveData> globalSaveData;
    bool reportedNoSaveData = false;
};
RECORD_FIELDS(PerksChanger, interactableArea);
