#pragma once
// DropPredefinedItemPrefab: a pick-up placed in a location, with a unique id. Picking it up puts
// its resources into the hero's inventory, remembers that under the bare id and runs its
// consequences (a door opening). Other objects may hold it back (a chest lid, a puzzle) by
// switching collection off and on; its own start switches collection on, so hold it back from
// the pick-up's start on (a holder that starts first is undone).
//
// - The record {"isCollected": true} is saved at the moment the resources are added, not at the
//   end of the show: a run that ends during the 1.5 s show must not find the pick-up again and
//   grant it twice. The cost: a run that ends during the show never runs onCollectedActionOnlyOne
//   (onCollectedAction still comes back on the next load).
// - A hero without an inventory to take the resources collects nothing: the pick-up stays, is
//   not saved, and is collected when a hero that can take them walks in (logged).
// - Collected in an earlier run: switched off when it starts, and onCollectedAction runs 0.1 s of
//   real time later (the door opens again on every load); onCollectedActionOnlyOne never again.
//   Switched on again by something else, it gives nothing (logged).
// - Without a unique id nothing is saved or loaded (logged): it can be collected in every run.
//
// Partial: onCollectedAction and onCollectedActionOnlyOne are plain code events; content cannot
// wire a scene's listeners to them until the engine has listener lists that content sets.
//
//   { "type": "DropPredefinedItemPrefab", "fields": { "uniqueIdentificator": "cave_key",
//       "dropResource": 3, "dropResourceCount": 12, "interactableArea": "Area", ... } }

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/serial/Fields.h"
#include "game/foundation/save/SaveInterfaces.h"
#include "game/player/drops/DropPickup.h"

#include <string>

class DropPredefinedItemPrefab final : public DropPickupBase, public IGetUniqueId {
public:
    static constexpr float CollectedActionDelay = 0.1f;

    struct SaveData {
        bool isCollected = false;
    };

    std::string uniqueIdentificator;
    // The resource model placed in the editor; the glow moves to it.
    engine::Ref<engine::Transform> resourceModel;
    // Run on pick-up and again on every load after it.
    engine::Event<> onCollectedAction;
    // Run on pick-up only.
    engine::Event<> onCollectedActionOnlyOne;
    SaveData saveData;

    void OnStart() override { Initialization(); }
    void Initialization();

    engine::Component& ThisObject() override { return *this; }
    const std::string& UniqueIdentificator() const override { return uniqueIdentificator; }
    void SetUniqueIdentificator(std::string identificator) override {
        uniqueIdentificator = std::move(identificator);
    }

    FIELDS_FRIEND(DropPredefinedItemPrefab);

protected:
    bool CanCollect(PlayerController& hero) override;
    void BeginCollection(PlayerController& hero) override;
    void FinishCollection() override;
};
RECORD_FIELDS(DropPredefinedItemPrefab::SaveData, isCollected);
RECORD_FIELDS_DERIVED(DropPredefinedItemPrefab, DropPickupBase, uniqueIdentificator, resourceModel);
