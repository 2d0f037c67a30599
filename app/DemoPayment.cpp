/*
 * Moves resources between demo objects and the hero's inventory. The bin pays the hero once, when
 * its hit points run out. The payee works the other way: the hero entering its trigger starts
 * transfers, each step they report is added to a saved record, and leaving the trigger stops them.
 * What was paid before therefore counts on the next visit. The hero and the transfer service are
 * looked up when needed and may be absent.
 */
#include "app/DemoPayment.h"

#include "engine/content/RefJson.h"
#include "engine/content/RegisterContent.h"
#include "engine/core/Log.h"
#include "game/foundation/save/SaveLoadSystem.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/combat/Damagable.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/hero/PlayerTrigger.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/MoveResourceController.h"

#include <algorithm>
#include <limits>

namespace drifters {

namespace {
// Where the flights start and end, above the feet of the hero and of the payee.
constexpr glm::vec3 FlightLift{0.0f, 1.5f, 0.0f};
constexpr glm::vec3 FlightArc{0.0f, 2.0f, 0.0f};
} // namespace

void DemoLootBin::OnStart() {
    ItemInteractableObjectMarker* item = marker.Get();
    if (item == nullptr || item->Damagable() == nullptr) {
        engine::Log::Error("demo loot '{}': no item marker with hit points", Object().Name());
        return;
    }
    // Neutral band; no cap per hit, so the collect perk's damage counts in full.
    item->Initialization(10, hitPoints, std::numeric_limits<float>::infinity());
    Damagable& hp = *item->Damagable();
    subscriptions.push_back(hp.OnDamage.SubscribeScoped([this, &hp](float) {
        engine::Log::Info("demo loot '{}': collected, {:g} hit points left", Object().Name(),
                          std::max(0.0f, hp.CurHPCount()));
    }));
    subscriptions.push_back(hp.OnDeath.SubscribeScoped([this](Damagable&) { Emptied(); }));
}

void DemoLootBin::OnDestroyed() {
    subscriptions.clear();
}

// Pays out once, however often death is reported. The flag is set before the hero is looked up, so
// a bin emptied while no hero exists stays emptied and pays nothing later.
void DemoLootBin::Emptied() {
    if (emptied) {
        return;
    }
    emptied = true;
    if (ItemInteractableObjectMarker* item = marker.Get()) {
        item->SetInteractabe(false);
    }
    PlayerController* hero = Singleton::TryGetSingleton<PlayerController>();
    InventoryDataHolder* inventory = hero != nullptr ? hero->Inventory() : nullptr;
    if (inventory == nullptr) {
        engine::Log::Warning("demo loot '{}': emptied, but there is no hero to pay",
                             Object().Name());
        return;
    }
    inventory->AddResource(loot.type, loot.count);
    engine::Log::Info("demo loot '{}': emptied, the hero gets {} of resource {} (now {})",
                      Object().Name(), loot.count, loot.type, inventory->GetResource(loot.type));
}

void DemoPayee::OnStart() {
    if (saveKey.empty()) {
        engine::Log::Error("demo payee '{}': no save key; it keeps nothing", Object().Name());
    } else {
        // Loaded before the trigger is listened to, so the first payment already takes earlier
        // ones into account. Without a key the payee still takes payment, but its record lives
        // only as long as the object.
        record = SaveLoadSystem::Load<DemoPaidRecord>(saveKey);
    }
    PlayerTrigger* area = trigger.Get();
    if (area == nullptr) {
        engine::Log::Error("demo payee '{}': no trigger; it takes nothing", Object().Name());
        return;
    }
    subscriptions.push_back(
        area->OnPlayerEnter.SubscribeScoped([this](PlayerController& hero) { StartPaying(hero); }));
    subscriptions.push_back(
        area->OnPlayerExit.SubscribeScoped([this](PlayerController&) { StopPaying(); }));
}

void DemoPayee::OnDestroyed() {
    // The transfers call back into this object, so they are stopped before it goes.
    StopPaying();
    subscriptions.clear();
}

// A plain lookup: a type with no entry counts as 0 paid, and unlike PaidEntry it adds nothing to
// the record.
int DemoPayee::Paid(int type) const {
    for (const DemoResourceCount& entry : record.paid) {
        if (entry.type == type) {
            return entry.count;
        }
    }
    return 0;
}

// Paying more than the cost also counts as full, and so does an empty cost list.
bool DemoPayee::IsPaidInFull() const {
    return std::all_of(cost.begin(), cost.end(),
                       [this](const DemoResourceCount& c) { return Paid(c.type) >= c.count; });
}

// Finds the entry of a type or adds one at 0. The reference points into the record's list, so use
// it before another entry is added.
int& DemoPayee::PaidEntry(int type) {
    for (DemoResourceCount& entry : record.paid) {
        if (entry.type == type) {
            return entry.count;
        }
    }
    return record.paid.emplace_back(DemoResourceCount{type, 0}).count;
}

void DemoPayee::StartPaying(PlayerController& hero) {
    auto* mover = Singleton::TryGetSingleton<MoveResourceController>();
    InventoryDataHolder* inventory = hero.Inventory();
    if (mover == nullptr || inventory == nullptr) {
        engine::Log::Warning("demo payee '{}': no transfer service or hero inventory",
                             Object().Name());
        return;
    }
    // Ends transfers still listed from an earlier entry, so a second enter without an exit between
    // does not charge twice.
    StopPaying();
    // One transfer per type, each for what is both due and held, as the game's payees do.
    for (const DemoResourceCount& entry : cost) {
        // With a cost of 10, 4 paid and 3 held, 6 are due and 3 are moved. A type that is paid up,
        // or that the hero has none of, gives 0 or less and is skipped.
        const int due = entry.count - Paid(entry.type);
        const int amount = std::min(due, inventory->GetResource(entry.type));
        if (amount <= 0) {
            continue;
        }
        engine::Log::Info("demo payee '{}': the hero starts paying {} of resource {}",
                          Object().Name(), amount, entry.type);
        MoveResourceController::ResourceTable table;
        table[entry.type] = amount;
        transfers.push_back(mover->MoveSomeResourceFromInventory(
            table, *inventory, [this](int type, int count) { TakeStep(type, count); }, this));
    }
}

void DemoPayee::StopPaying() {
    if (auto* mover = Singleton::TryGetSingleton<MoveResourceController>()) {
        // Handles stay listed until this point even when their transfer has ended, so some of them
        // may belong to finished routines.
        for (const engine::RoutineHandle& handle : transfers) {
            mover->StopRoutine(handle);
        }
    }
    transfers.clear();
}

// Runs for each step a transfer reports, not once at its end. The record is saved at every step,
// so a hero who leaves halfway keeps credit for what was already taken.
void DemoPayee::TakeStep(int type, int count) {
    int& paid = PaidEntry(type);
    paid += count;
    if (!saveKey.empty()) {
        SaveLoadSystem::Save(saveKey, record);
    }
    engine::Log::Info("demo payee '{}': takes {} of resource {} ({} paid)", Object().Name(), count,
                      type, paid);
    if (IsPaidInFull()) {
        engine::Log::Info("demo payee '{}': paid in full", Object().Name());
    }
    auto* mover = Singleton::TryGetSingleton<MoveResourceController>();
    PlayerController* hero = Singleton::TryGetSingleton<PlayerController>();
    // The flight is only for show. The payment is already recorded, so a missing hero or service
    // costs nothing but the animation.
    if (mover != nullptr && hero != nullptr) {
        mover->MoveOneResourceAnimation(type, hero->GetTransform(), GetTransform(), FlightLift,
                                        FlightLift, FlightArc, true);
    }
}

void RegisterDemoPaymentTypes() {
    engine::RegisterContentComponent<DemoLootBin>("DemoLootBin");
    engine::RegisterContentComponent<DemoPayee>("DemoPayee");
}

} // namespace drifters
