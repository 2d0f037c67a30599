// The report's "vehicles": every boat, cart and pallet truck of the loaded scenes (shown or not),
// with where it stands and whether the hero rides it, and every staged vehicle builder with its
// stage, what is paid into it and whether it is built.

#include "app/RunReport.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/map_travel/builders/VehicleBuilderBase.h"
#include "game/map_travel/vehicles/BoatController.h"
#include "game/map_travel/vehicles/CartController.h"
#include "game/map_travel/vehicles/PalletTrackController.h"

#include <algorithm>
#include <tuple>

namespace drifters {

namespace {

// Fills the fields that the three vehicle kinds share. The caller passes the ridden flag, since
// IsMounted is asked of the concrete controllers and this function sees only the Component base.
VehicleReport Vehicle(const engine::Component& vehicle, const char* kind, bool ridden) {
    VehicleReport entry;
    entry.name = vehicle.Object().Name();
    entry.kind = kind;
    const glm::vec3 at = vehicle.GetTransform().WorldPosition();
    // World coordinates, so a vehicle parented to a moved object still reports where it really
    // stands. They are not rounded, unlike the positions in AddReachJson.
    entry.position = {at.x, at.y, at.z};
    entry.shown = vehicle.Object().IsActiveInScene();
    entry.ridden = ridden;
    return entry;
}

} // namespace

void CollectVehicles(RunSummary& summary) {
    // Both lists are emptied first, so a second call on the same summary replaces the entries
    // instead of doubling them.
    summary.vehicles.clear();
    summary.builders.clear();
    // The true argument takes in inactive objects as well, here and in the searches below; the
    // shown field then tells them apart.
    for (const BoatController* boat : engine::FindAllOfType<BoatController>(true)) {
        summary.vehicles.push_back(Vehicle(*boat, "boat", boat->IsMounted()));
    }
    for (const CartController* cart : engine::FindAllOfType<CartController>(true)) {
        summary.vehicles.push_back(Vehicle(*cart, "cart", cart->IsMounted()));
    }
    for (const PalletTrackController* truck : engine::FindAllOfType<PalletTrackController>(true)) {
        summary.vehicles.push_back(Vehicle(*truck, "truck", truck->IsMounted()));
    }
    for (const VehicleBuilderBase* builder : engine::FindAllOfType<VehicleBuilderBase>(true)) {
        BuilderReport entry;
        entry.id = builder->UniqueIdentificator();
        entry.kind = builder->KindName();
        entry.stage = builder->Data().curUpgradeLevel;
        entry.stages = builder->StageCount();
        // A builder that nothing has been paid into keeps an empty list, which is written as an
        // empty array.
        for (const auto& [type, count] : builder->AddedResources()) {
            entry.paid.emplace_back(type, count);
        }
        entry.built = builder->Data().isBuilded;
        summary.builders.push_back(std::move(entry));
    }
    // Scene order is no promise: by name (and id), so that two runs report alike.
    std::sort(summary.vehicles.begin(), summary.vehicles.end(),
              [](const VehicleReport& a, const VehicleReport& b) {
                  // The kind is compared before the name: a boat named "B" comes before a cart
                  // named "A", and trucks come last.
                  return std::tie(a.kind, a.name) < std::tie(b.kind, b.name);
              });
    std::sort(summary.builders.begin(), summary.builders.end(),
              [](const BuilderReport& a, const BuilderReport& b) { return a.id < b.id; });
}

// Reads only the summary and keeps its order, so CollectVehicles has to run first; otherwise both
// arrays come out empty.
engine::Json VehiclesJson(const RunSummary& summary) {
    engine::Json vehicles = engine::Json::array();
    for (const VehicleReport& v : summary.vehicles) {
        vehicles.push_back(
            engine::Json{{"name", v.name},
                         {"kind", v.kind},
                         {"position", {v.position[0], v.position[1], v.position[2]}},
                         {"shown", v.shown},
                         {"rider", v.ridden ? engine::Json("hero") : engine::Json(nullptr)}});
    }
    engine::Json builders = engine::Json::array();
    for (const BuilderReport& b : summary.builders) {
        engine::Json paid = engine::Json::array();
        for (const auto& [type, count] : b.paid) {
            // One object per resource type, not a map keyed by type as RowsJson builds for
            // blockers: 25 paid of type 3 gives {"type": 3, "count": 25}.
            paid.push_back(engine::Json{{"type", type}, {"count", count}});
        }
        builders.push_back(engine::Json{{"id", b.id},
                                        {"kind", b.kind},
                                        {"stage", b.stage},
                                        {"stages", b.stages},
                                        {"paid", std::move(paid)},
                                        {"built", b.built}});
    }
    // Both members are present even when nothing was found, so a reader can go through them
    // without testing for null.
    return engine::Json{{"vehicles", std::move(vehicles)}, {"builders", std::move(builders)}};
}

} // namespace drifters
