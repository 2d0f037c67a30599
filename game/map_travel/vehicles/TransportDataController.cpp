/*
 * Answers which boat or pallet item is loaded, from two maps of kind to Ref. Registration writes
 * the maps; the lookups resolve the Ref on every call, so an object destroyed since then comes
 * back as null or is skipped. Entries of destroyed boats are cleared out at the next RegisterBoat,
 * while those of items stay until replaced.
 */
#include "game/map_travel/vehicles/TransportDataController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/startup/Singleton.h"
#include "game/map_travel/travel/PalletTrackItem.h"
#include "game/map_travel/vehicles/BoatController.h"

#include <algorithm>
#include <utility>

void TransportDataController::OnWake() {
    Singleton::AddSingleton(*this);
}

// Rebuilds the map from a list of the live entries instead of erasing while iterating over it;
// setting them back in the order read keeps their order.
void TransportDataController::DropDeadBoats() {
    std::vector<std::pair<BoatType, engine::Ref<BoatController>>> kept;
    for (const auto& [type, boat] : loadedBoats) {
        if (boat.Get() != nullptr) {
            kept.emplace_back(type, boat);
        }
    }
    loadedBoats.Clear();
    for (auto& [type, boat] : kept) {
        loadedBoats.Set(type, std::move(boat));
    }
}

void TransportDataController::RegisterBoat(BoatType type, BoatController& boat) {
    DropDeadBoats();
    loadedBoats.Set(type, engine::Ref<BoatController>(&boat));
    // While off, the boat is passed over by GetBoat by position, which tests IsActiveInScene, but
    // GetBoat by type still returns it.
    boat.Object().SetActive(false);
    engine::Log::Info("transport: boat '{}' registered as type {}", boat.Object().Name(),
                      static_cast<int>(type));
}

BoatController* TransportDataController::GetBoat(BoatType type) const {
    const engine::Ref<BoatController>* found = loadedBoats.Find(type);
    return found != nullptr ? found->Get() : nullptr;
}

BoatController* TransportDataController::GetBoat(glm::vec3 position) const {
    struct Candidate {
        BoatController* boat;
        float distance;
    };
    std::vector<Candidate> candidates;
    for (const auto& [type, ref] : loadedBoats) {
        BoatController* boat = ref.Get();
        if (boat == nullptr || !boat->Object().IsActiveInScene()) {
            continue;
        }
        // Squares are enough for comparing and save a root: from the origin, boats at (3, 0, 4)
        // and (1, 0, 0) give 25 and 1, so the first is returned.
        const glm::vec3 d = boat->GetTransform().WorldPosition() - position;
        candidates.push_back({boat, d.x * d.x + d.y * d.y + d.z * d.z});
    }
    // Largest first; a stable sort keeps the registration order of equal distances.
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const Candidate& a, const Candidate& b) { return a.distance > b.distance; });
    if (candidates.empty()) {
        if (RunOnce::First("transport-no-boat")) {
            engine::Log::Warning("transport: no live, shown boat is registered; nothing to summon");
        }
        return nullptr;
    }
    return candidates.front().boat;
}

void TransportDataController::RegisterPalletTrackItem(PalletTrackItem& item) {
    // Stored before the event is raised, so a listener can already find the item through
    // GetPalletTrackItem.
    loadedPalletTrackItems.Set(item.heavyResourceType, engine::Ref<PalletTrackItem>(&item));
    OnRegisteredPalletTrackItem.Raise(item);
}

PalletTrackItem* TransportDataController::GetPalletTrackItem(HeavyResourceType type) const {
    const engine::Ref<PalletTrackItem>* found = loadedPalletTrackItems.Find(type);
    return found != nullptr ? found->Get() : nullptr;
}

std::vector<PalletTrackItem*> TransportDataController::GetAllPalletTrackItem() const {
    std::vector<PalletTrackItem*> items;
    for (const auto& [type, ref] : loadedPalletTrackItems) {
        // The caller gets plain pointers, good only while the items live, so ask again rather than
        // keep them.
        if (PalletTrackItem* item = ref.Get()) {
            items.push_back(item);
        }
    }
    return items;
}
