#pragma once
// PerksChanger: the world spot where the player may choose all perks anew. When the hero walks
// in holding at least 10 reward tickets, it asks the UI hub for the perk re-choice window; with
// fewer it does nothing, and leaving does nothing either. The window itself charges the tickets.
//
// Its trigger area reports markers through OnObjectAdd and OnObjectRemove; the spot's handlers of
// the same names are public so that the area (or a test) can hand it what entered.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/foundation/save/GlobalSaveData.h"
#include "game/foundation/sensing/InteractableMarkers.h"

class PerksChanger final : public engine::Component {
public:
    // The window opens from this many tickets on.
    static constexpr int RequiredTickets = 10;

    // Fetches the global save data from the registry.
    void OnStart() override;

    void OnObjectAdd(InteractableObjectMarkerBase& marker);
    void OnObjectRemove(InteractableObjectMarkerBase& marker);

private:
    // Null (reported once) when the scene registers no global save data.
    GlobalSaveData* SaveData();

    engine::Ref<GlobalSaveData> globalSaveData;
    bool reportedNoSaveData = false;
};
RECORD_NO_FIELDS(PerksChanger);
