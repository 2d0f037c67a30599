#pragma once
// TransportDataController: the registered service (it registers itself when it wakes) that knows
// the loaded boats by their BoatType and the pallet items by their HeavyResourceType. Nothing of it
// is saved.
//
// Boats. A boat registers when its dock starts it (BoatController::Init): entries whose boat has
// been destroyed (with the location that held it) are dropped first, keeping the others' order;
// the boat replaces an earlier one of its type (nothing else is done to that one) and its object
// is switched off, also when the same boat registers again (the dock switches it on). GetBoat by
// type: the boat, or null. GetBoat by position: the registered boat farthest from the point (the
// squared distances, largest first; equal distances keep the registration order) that is live and
// active; a destroyed boat is passed over even before the next registration drops it, and so is
// one its builder still hides. None such (an empty registry, or only hidden boats): null, said
// once per run; the caller then changes nothing.
//
// Pallet items. An item registers when it starts: it replaces an earlier item of its kind and
// OnRegisteredPalletTrackItem is raised with it (replacements included; with no listener nothing
// happens). Items are never removed. GetAllPalletTrackItem: every item, in registration order.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/foundation/startup/Singleton.h"
#include "game/map_travel/vehicles/HeavyResourceType.h"

#include <glm/vec3.hpp>

#include <vector>

class BoatController;
class PalletTrackItem;

class TransportDataController final : public engine::Component, public ISingletonObject {
public:
    enum class BoatType : int {
        None = 0,
        ChinaTown_1 = 10,
    };

    engine::Event<PalletTrackItem&> OnRegisteredPalletTrackItem;

    void OnWake() override;
    void OnSingletonCreate() override {}

    void RegisterBoat(BoatType type, BoatController& boat);
    BoatController* GetBoat(BoatType type) const;
    BoatController* GetBoat(glm::vec3 position) const;

    void RegisterPalletTrackItem(PalletTrackItem& item);
    PalletTrackItem* GetPalletTrackItem(HeavyResourceType type) const;
    std::vector<PalletTrackItem*> GetAllPalletTrackItem() const;

    // Registered entries, destroyed boats included until the next registration drops them.
    std::size_t BoatEntries() const { return loadedBoats.Size(); }

    FIELDS_FRIEND(TransportDataController);

private:
    void DropDeadBoats();

    engine::OrderedMap<BoatType, engine::Ref<BoatController>> loadedBoats;
    engine::OrderedMap<HeavyResourceType, engine::Ref<PalletTrackItem>> loadedPalletTrackItems;
};
RECORD_NO_FIELDS(TransportDataController);
