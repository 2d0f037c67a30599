#pragma once
// Two demo objects that show the hero's collecting and paying at work until the game's trash cans
// and blockers arrive; neither is part of the game.
//
// DemoLootBin: an item the hero's collect state can loot. Its hit points are the number of collect
// hits it takes; when they run out it stops being interactable and puts its loot into the hero's
// inventory at once (which saves it).
//
// DemoPayee: takes resources from the hero in paced steps while the hero stands in its trigger,
// up to its cost, one transfer per type, and keeps what it was paid under its save key. Leaving
// stops the transfers; each step flies one resource model from the hero to the payee.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/serial/Fields.h"

#include <string>
#include <vector>

class ItemInteractableObjectMarker;
class PlayerController;
class PlayerTrigger;

namespace drifters {

struct DemoResourceCount {
    int type = 0;
    int count = 0;
};
RECORD_FIELDS(DemoResourceCount, type, count);

class DemoLootBin final : public engine::Component {
public:
    engine::Ref<ItemInteractableObjectMarker> marker;
    float hitPoints = 3.0f;
    DemoResourceCount loot{1, 10};

    void OnStart() override;
    void OnDestroyed() override;
    bool IsEmptied() const { return emptied; }

private:
    void Emptied();

    std::vector<engine::ScopedSubscription> subscriptions;
    bool emptied = false;
};
RECORD_FIELDS(DemoLootBin, marker, hitPoints, loot);

// What a payee keeps in the store: the amount paid per type.
struct DemoPaidRecord {
    std::vector<DemoResourceCount> paid;
};
RECORD_FIELDS(DemoPaidRecord, paid);

class DemoPayee final : public engine::Component {
public:
    engine::Ref<PlayerTrigger> trigger;
    std::vector<DemoResourceCount> cost;
    std::string saveKey;

    void OnStart() override;
    void OnDestroyed() override;

    int Paid(int type) const;
    bool IsPaidInFull() const;

private:
    void StartPaying(PlayerController& hero);
    void StopPaying();
    void TakeStep(int type, int count);
    int& PaidEntry(int type);

    DemoPaidRecord record;
    std::vector<engine::RoutineHandle> transfers;
    std::vector<engine::ScopedSubscription> subscriptions;
};
RECORD_FIELDS(DemoPayee, trigger, cost, saveKey);

void RegisterDemoPaymentTypes();

} // namespace drifters
