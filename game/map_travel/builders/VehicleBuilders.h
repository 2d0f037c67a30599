#pragma once
// The twin builders (VehicleBuilderBase has what they share).
//
// BoatBuilder: raises the boat used from `dockController`. At start it first makes sure the dock
// has started (the dock's start switches its boat on, so it must run before the builder switches
// the boat off, whatever the scene order), and starts its boat when no dock did (a dock that
// holds no boat of its own, as the demo's, summons it from the transport registry), then keeps
// the dock's areas off until the boat is built; when loaded as built they are on. The last stage
// switches them on at once, before the parts' flight. A part starts within 2 units of its place
// (twice a random point of the unit ball), turned at random, and flies back.
//
// PalletTrackBuilder: raises the pallet truck; `palletIcon` marks the site until the truck is
// shown (off when loaded as built). A part starts 2 units straight above its place, keeping its
// own rotation.
//
//   { "type": "BoatBuilder", "fields": { "uniqueIdentificator": "slums_boat_yard",
//     "openCost": [ { "savedData": [ { "resourceType": 1, "resourceCount": 4 } ] } ],
//     "levelsVisual": [ { "levelParts": [ { "ref": "hull" } ] } ],
//     "boatController": { "ref": "boat", "component": "BoatController" },
//     "dockController": { "ref": "dock", "component": "DockController" }, ... } }

#include "engine/core/ComponentType.h"
#include "game/map_travel/builders/VehicleBuilderBase.h"

class BoatController;
class DockController;
class PalletTrackController;

class BoatBuilder final : public VehicleBuilderBase {
public:
    static constexpr float ScatterRadius = 2.0f;

    std::vector<BoatLevelVisual> levelsVisual;
    engine::Ref<BoatController> boatController;
    engine::Ref<DockController> dockController;

    const char* KindName() const override { return "boat yard"; }
    engine::SceneObject* VehicleObject() const override;

    FIELDS_FRIEND(BoatBuilder);

protected:
    const std::vector<engine::Ref<engine::Transform>>*
    LevelParts(std::size_t stage) const override {
        return stage < levelsVisual.size() ? &levelsVisual[stage].levelParts : nullptr;
    }
    std::size_t VisualCount() const override { return levelsVisual.size(); }
    void BeforeInit() override;
    void AtStart() override;
    void LoadedBuilt() override;
    void LastStagePaid() override;
    void PlacePartAtStart(engine::Transform& part, glm::vec3 position, glm::quat rotation) override;
};
RECORD_FIELDS_DERIVED(BoatBuilder, VehicleBuilderBase, levelsVisual, boatController,
                      dockController);
COMPONENT_TYPE_IN_SOURCE(BoatBuilder);

class PalletTrackBuilder final : public VehicleBuilderBase {
public:
    static constexpr float RiseHeight = 2.0f;

    std::vector<LevelVisual> levelsVisual;
    engine::Ref<PalletTrackController> trackController;
    engine::Ref<engine::Transform> palletIcon;

    const char* KindName() const override { return "truck bay"; }
    engine::SceneObject* VehicleObject() const override;

    FIELDS_FRIEND(PalletTrackBuilder);

protected:
    const std::vector<engine::Ref<engine::Transform>>*
    LevelParts(std::size_t stage) const override {
        return stage < levelsVisual.size() ? &levelsVisual[stage].levelParts : nullptr;
    }
    std::size_t VisualCount() const override { return levelsVisual.size(); }
    void LoadedBuilt() override;
    void VehicleShown() override;
    void PlacePartAtStart(engine::Transform& part, glm::vec3 position, glm::quat rotation) override;
};
RECORD_FIELDS_DERIVED(PalletTrackBuilder, VehicleBuilderBase, levelsVisual, trackController,
                      palletIcon);
COMPONENT_TYPE_IN_SOURCE(PalletTrackBuilder);
