/*
 * Works out how many gold tickets the hero has earned but lost, and puts them into the inventory.
 * OnWake only finds the services and starts watching the blocker; the bosses are collected once
 * the blocker has loaded, because the sum needs its paid amount. RegisterBoss fills the two boss
 * lists, and Check compares them with what is paid and held. Check can run as often as it likes,
 * since tickets handed over count as held the next time.
 */
#include "game/interaction/keys/GoldTicketsAutoChecker.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/startup/Singleton.h"
#include "game/interaction/blockers/BlockerBase.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/regions/records/RegionDataController.h"
#include "game/regions/records/RegionDefenceBossHelper.h"

#include <algorithm>
#include <string>

namespace {

// Boss types as "[1, 2]" for the log. A boss that no longer exists is left out, so the text can
// show fewer entries than the list's size.
std::string BossList(const std::vector<engine::Ref<RegionDefenceBossHelper>>& bosses) {
    std::string text = "[";
    for (const auto& boss : bosses) {
        if (const RegionDefenceBossHelper* helper = boss.Get()) {
            text += (text.size() > 1 ? ", " : "") + std::to_string(helper->drifterType);
        }
    }
    return text + "]";
}

} // namespace

void GoldTicketsAutoChecker::OnWake() {
    regionDataController = Singleton::TryGetSingleton<RegionDataController>();
    playerController = Singleton::TryGetSingleton<PlayerController>();
    BlockerBase* blocker = blockerBase.Get();
    if (blocker == nullptr) {
        engine::Log::Error("gold tickets '{}': no blocker; nothing is ever handed back",
                           Object().Name());
        return;
    }
    watch.Watch(
        *blocker, *this, [this] { Check(); }, [this] { OnBlockerLoaded(); });
}

void GoldTicketsAutoChecker::OnBlockerLoaded() {
    // Unsubscribing first keeps a second loading signal from running this set-up again, which
    // would subscribe to the registry twice.
    watch.LoadingHeard();
    RegionDataController* regions = regionDataController.Get();
    if (regions == nullptr) {
        engine::Log::Error("gold tickets '{}': no region registry; no boss counts",
                           Object().Name());
    } else {
        // Subscribed before the sweep below, so no boss falls between the two; one that comes both
        // ways is stopped by the duplicate test in RegisterBoss.
        registryToken = regions->OnRegisteredDefenceDrifter.Subscribe(
            *this, [this](int region, int bossType, RegionDefenceBossHelper& boss) {
                RegisterBoss(region, bossType, boss);
            });
        registrySubscribed = true;
        if (const RegionData* data = Singleton::TryGetSingleton<RegionData>()) {
            for (const NamedKey& region : data->regionTypeKeys) {
                for (const auto& [bossType, boss] :
                     regions->GetAllRegionDefenceDrifter(region.value)) {
                    if (boss != nullptr) {
                        RegisterBoss(region.value, bossType, *boss);
                    }
                }
            }
        } else {
            engine::Log::Error("gold tickets '{}': no RegionData; the bosses already registered "
                               "are not counted",
                               Object().Name());
        }
    }
    // Runs without a registry too: with no boss known, killed is 0 and nothing is handed over.
    Check();
}

void GoldTicketsAutoChecker::RegisterBoss(int /*regionType*/, int bossType,
                                          RegionDefenceBossHelper& boss) {
    if (std::find(targetBosses.begin(), targetBosses.end(), bossType) == targetBosses.end()) {
        return;
    }
    // Bosses are told apart by object, not by type: two bosses of type 1 count as two tickets,
    // while the same boss registered twice counts once.
    const auto same = [&boss](const engine::Ref<RegionDefenceBossHelper>& known) {
        return known.Get() == &boss;
    };
    if (std::any_of(allTargetBosses.begin(), allTargetBosses.end(), same)) {
        return;
    }
    allTargetBosses.emplace_back(&boss);
    // Asked only here, at the moment of registration, so the boss has to be disabled already to
    // count as killed.
    if (boss.IsDisabled()) {
        killedBosses.emplace_back(&boss);
    }
}

int GoldTicketsAutoChecker::Check() {
    const std::string name = Object().Name();
    engine::Log::Debug("gold tickets '{}': Check", name);
    engine::Log::Debug("gold tickets '{}': All target boss  {}", name, BossList(allTargetBosses));
    engine::Log::Debug("gold tickets '{}': All killed boss  {}", name, BossList(killedBosses));
    BlockerBase* blocker = watch.Blocker();
    if (blocker == nullptr || blocker->IsUnlocked()) {
        return 0;
    }
    engine::Log::Debug("gold tickets '{}': Locked", name);
    const int killed = static_cast<int>(killedBosses.size());
    int missing = killed;
    engine::Log::Debug("gold tickets '{}': All pass {}", name, missing);
    // With 3 killed, 1 paid and 1 held, missing goes 3, 2, 1 and one ticket is handed back. The
    // next check finds 2 held and arrives at 0.
    missing -= blocker->Paid(GoldTicketResource);
    engine::Log::Debug("gold tickets '{}': Minus pass in blocker {}", name, missing);
    engine::Log::Debug("gold tickets '{}': Minus not kiled boss   all boss {}  kill count {}", name,
                       allTargetBosses.size(), killed);
    PlayerController* hero = playerController.Get();
    InventoryDataHolder* inventory = hero != nullptr ? hero->Inventory() : nullptr;
    // Without the inventory the held tickets are unknown and there is nowhere to put new ones, so
    // the check ends here.
    if (inventory == nullptr) {
        engine::Log::Error("gold tickets '{}': no hero inventory; nothing is handed back", name);
        return 0;
    }
    missing -= inventory->GetResource(GoldTicketResource);
    engine::Log::Debug("gold tickets '{}': Minus player resourse in inve {}", name, missing);
    // Below zero means the hero holds or has paid more than the known kills explain; nothing is
    // taken away.
    if (missing <= 0) {
        return 0;
    }
    engine::Log::Info("gold tickets '{}': {} earned ticket(s) handed back", name, missing);
    inventory->AddResource(GoldTicketResource, missing);
    return missing;
}

void GoldTicketsAutoChecker::OnDestroyed() {
    watch.Release();
    // The registry is subscribed to only after the blocker has loaded, so a checker destroyed
    // earlier has no token to give back.
    if (RegionDataController* regions = regionDataController.Get(); regions && registrySubscribed) {
        regions->OnRegisteredDefenceDrifter.Unsubscribe(registryToken);
    }
}
