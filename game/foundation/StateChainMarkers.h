#pragma once
// Marker kinds of neighbouring subsystems that the state chains filter by class. Only what the
// chains and the area reports need is here; the owners (regions, trading workbenches, cloth
// drops) come with their subsystems and fill the rest in.
//
// OfflineIncomeData is here too: the enemies' item search reads its one switch, and the
// foundation cannot reach the regions' income code.

#include "engine/content/ContentFolder.h"
#include "engine/serial/Fields.h"
#include "game/foundation/InteractableMarkers.h"
#include "game/foundation/Singleton.h"

class RegionController; // the regions' controller of the loot base (not built yet)
class CraftWorkbench;   // the location mechanics' workbench (not built yet)

// A region's loot base, where enemies carry their loot. Its start step replaces the base's, so
// its check points are only the editor-set ones (the own transform is not appended): enemies
// aim at the drop points, not at the middle of the building.
class LootBaseInteractableObjectMarker final : public InteractableObjectMarkerBase {
public:
    // Taken from the same object when the regions' controller exists; none until then.
    RegionController* regionController = nullptr;

    void OnStart() override {}
};
RECORD_FIELDS_DERIVED(LootBaseInteractableObjectMarker, InteractableObjectMarkerBase);

// A trade house or crafting workbench. It makes itself interactable when it starts, then runs
// the base start step.
class TraderInteractableObjectMarker final : public InteractableObjectMarkerBase {
public:
    // The trading owners on the same object; set by the location mechanics once they exist.
    engine::Ref<engine::Component> tradeHouse;
    CraftWorkbench* workbench = nullptr;

    engine::Component* TradeHouse() const { return tradeHouse.Get(); }
    CraftWorkbench* Workbench() const { return workbench; }

    void OnStart() override;
};
RECORD_FIELDS_DERIVED(TraderInteractableObjectMarker, InteractableObjectMarkerBase, tradeHouse);

// A dropped cloth piece: hit points are the pick-up hits it needs (band 10, the props' band).
// Partial: the drop's owner that sets the hits and throws the item out comes with the cloth work.
class DropClothInteractableMarker final : public DamagableInteractableObjectMarker {};
RECORD_FIELDS_DERIVED(DropClothInteractableMarker, DamagableInteractableObjectMarker);

// The offline-income settings service: a registered data asset, overwritten from the remote
// setting "OfflineIncomeData" when the registry creates it. Partial: only the switch the state
// chain reads; the income rates come with the regions' idle income.
class OfflineIncomeData final : public engine::DataAsset, public ISingletonObject {
public:
    // While on, enemies only loot items whose resource the location's trader table lists.
    bool OnlyIdleMoneyIncome = true;

    void OnSingletonCreate() override;
};
RECORD_FIELDS(OfflineIncomeData, OnlyIdleMoneyIncome);

// Registers the chain's content types: these markers and settings, the enemy driver and its
// states' tester.
void RegisterStateChainTypes();
