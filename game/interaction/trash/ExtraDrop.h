#pragma once
// ExtraDrop: beside a trash can, the hero's extra-drop perk: a share of every resource the hero
// loots from that can, paid out in whole units, with a counter of its own.
//
// - On the can's OnCollectedByPlayer(resource, amount, hero), only while the perk offers are on
//   (the remote switch upgradesEnabled): extraDropSum += the perk's extraDrop value x amount; its
//   whole part, when above 0, is taken out of the sum and granted: added to the hero's inventory
//   at once (it saves itself in the loot's frame), with min(amount, maxAnimatedDrop) flying icons
//   from the can to the hero (3 s, 1 unit up, arcing 3 units, with sound).
// - The counter: while one is shown the amount is added to it (whatever resource it shows);
//   otherwise one is taken from the pool with "+{0}" 2.55 units above this object. A pending hide
//   is cancelled and the counter shown now hides hideCounterDelay seconds later.
// - The fraction left carries over to the next loot of this can, whatever its resource; the extra
//   resource is the one whose loot completed the unit. Nothing is saved: the sum starts at 0 with
//   every load.
//
// Without a can, a resource mover or a hero's perks the step it needs is skipped (logged once).
//
//   { "type": "ExtraDrop", "fields": { "trashCan": { "ref": "can", "component": "WaterTrashCan" },
//     "dropCounterPrefab": { "prefab": "prefabs/ResourceDropCounter.prefab.json" } } }

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"

class InventoryDataHolder;
class MoveResourceController;
class PlayerController;
class ResourceDropCounter;
class TrashCan;

class ExtraDrop final : public engine::Component {
public:
    static constexpr float CounterHeight = 2.55f;
    static constexpr const char* CounterFormat = "+{0}";

    // Editor data.
    engine::Ref<TrashCan> trashCan;
    engine::Ref<ResourceDropCounter> dropCounterPrefab;
    float hideCounterDelay = 1.5f;
    int maxAnimatedDrop = 5;

    // Run time.
    engine::Ref<ResourceDropCounter> dropCounter;
    float extraDropSum = 0.0f;

    void OnStart() override;
    void OnDestroyed() override;

    void AddExtraDropValue(int resource, int dropValue, PlayerController& player);
    void GenerateExtraDrop(int resource, int amount, PlayerController& player);
    void TransferExtraResourcesToInventory(InventoryDataHolder& inventory, int resource,
                                           int amount);
    void ShowResourceCounter(int resource, int amount);
    void SpawnDropCounter(int resource, int value);
    void HideDropCounterAfterDelay();

    bool IsExtraDropCounterSpawned() const;

    FIELDS_FRIEND(ExtraDrop);

private:
    engine::Routine HideAfter(engine::Ref<ResourceDropCounter> counter);

    engine::Ref<MoveResourceController> moveResourceController;
    engine::RoutineHandle hideCounterTween;
    engine::Ref<ResourceDropCounter> hidingCounter;
    engine::ScopedSubscription collectSubscription;
};
RECORD_FIELDS(ExtraDrop, trashCan, dropCounterPrefab, hideCounterDelay, maxAnimatedDrop);
COMPONENT_TYPE_IN_SOURCE(ExtraDrop);
