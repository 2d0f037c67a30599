// The region's life: loading and saving its record, the registries it hears, its territory.

#include "game/regions/capture/RegionController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/characters/drifters/HireDrifterCharacterController.h"
#include "game/foundation/hubs/StaticEventBus.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/camera/CameraController.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/MoveResourceController.h"
#include "game/regions/attacks/RegionAttackController.h"
#include "game/regions/records/RegionDataController.h"
#include "game/shop_ads/AnalyticsController.h"

#include <algorithm>

namespace {

// Counted from OnWake, while the first save below is counted from OnStart. At 0.1 s against 1 s
// the stock is normally back before that save.
constexpr float stockRestoreDelay = 0.1f;
constexpr float objectsInitDelay = 0.1f;
constexpr float lastBossCheckDelay = 1.0f;
constexpr float firstSaveDelay = 1.0f;

} // namespace

// The services are looked up first, then the record is applied, then the region registers and
// listens. The unique id must be set before this runs, because it is the key of the record.
void RegionController::OnWake() {
    uiController = UIController::Instance();
    regionDataController = Singleton::TryGetSingleton<RegionDataController>();
    regionAttackController = Singleton::TryGetSingleton<RegionAttackController>();
    cameraController = Singleton::TryGetSingleton<CameraController>();
    moveResourceController = Singleton::TryGetSingleton<MoveResourceController>();
    RegionDataController* records = regionDataController.Get();
    // Leaving here skips the stock restore, the registration and both subscriptions. Save and
    // OnDestroyed test the same reference, so neither touches a registry that was not there.
    if (records == nullptr) {
        engine::Log::Error("RegionController '{}': no RegionDataController registered; the region "
                           "starts empty and is never saved",
                           Object().Name());
        return;
    }
    RegionDataController::RegionPartData saved = records->GetRegionData(uniqueIdentificator);
    data.regionResource = saved.resourceData;
    data.isPlayerRegion = saved.isPlayerRegion;
    data.isCatchedOnMap = saved.isCatchedOnMap;
    data.hiredRegionDrifter = saved.hiredRegionDrifter;
    data.killedRegionDefenceBosses = saved.killedRegionDefenceBosses;
    data.isPlayerCathRegionOnce = saved.isPlayerCathRegionOnce;

    // The live fields are what play changes; data is the copy in the shape of the record. Save
    // carries the values back the other way, so a new saved field needs a line here and one there.
    killedRegionDefence = data.killedRegionDefenceBosses;
    hiredRegionDrifter = data.hiredRegionDrifter;
    isPlayerRegion = data.isPlayerRegion;
    isPlayerCathRegionOnce = data.isPlayerCathRegionOnce;
    isCatchedOnMap = data.isCatchedOnMap;
    engine::Ref<RegionController> self(*this);
    // The callback looks the region up again through the Ref, so a region destroyed within the
    // delay is skipped instead of being called.
    engine::Tweens::After(stockRestoreDelay, [self] {
        if (RegionController* region = self.Get()) {
            region->RestoreStock();
        }
    }).SetTarget(*this);

    // Comes after the live fields are filled, so anything the registry reads from the region at
    // this point is already the loaded state.
    records->RegisterRegion(*this);
    // Listening starts at wake, before OnStart reads the lists of those already registered, so a
    // spot that registers in between is not lost. If it comes by both ways, the bind keeps the
    // first.
    hireRegisteredToken = records->OnRegisteredHireDrifter.Subscribe(
        *this, [this](int region, int drifterType, HireDrifterCharacterController& spot) {
            // The event carries registrations of other regions too; the region type is the filter,
            // here and for the bosses below.
            if (region == regionType) {
                BindHireSpot(drifterType, spot);
            }
        });
    defenceRegisteredToken = records->OnRegisteredDefenceDrifter.Subscribe(
        *this, [this](int region, int drifterType, RegionDefenceBossHelper& boss) {
            if (region == regionType) {
                BindDefenceBoss(drifterType, boss);
            }
        });
}

void RegionController::OnStart() {
    playerController = Singleton::TryGetSingleton<PlayerController>();
    if (RegionDataController* records = regionDataController.Get()) {
        for (const auto& [drifterType, boss] : records->GetAllRegionDefenceDrifter(regionType)) {
            BindDefenceBoss(drifterType, *boss);
        }
        for (const auto& [drifterType, spot] : records->GetAllRegionHireDrifter(regionType)) {
            BindHireSpot(drifterType, *spot);
        }
    }
    // Read after the binding above, because the bound count is what the dead are measured against.
    // With three bosses bound, one or two dead show the panel, while none or all three hide it.
    const int dead = DeadBossCount();
    if (dead > 0 && dead < BoundBossCount()) {
        UIController::InvokeOnEnemyRegionEnter(BoundBossCount(), dead);
        isEnabledUI = true;
    } else {
        UIController::InvokeOnHideRegionInfo();
    }
    levelUpStartToken =
        StaticEventBus::OnLevelUpAnimationStart.Subscribe(*this, [this] { levelUpShowed = true; });
    levelUpEndToken =
        StaticEventBus::OnLevelUpAnimationEnd.Subscribe(*this, [this] { levelUpShowed = false; });
    Initialization();
    // The loot base is added by hand, without waiting for an area event, and well before the list
    // goes out 0.1 s later. If the territory reports it as well, OnRegionAreaEnter finds it
    // already held.
    if (LootBaseInteractableObjectMarker* lootBase = lootBaseMarker.Get()) {
        regionInteractableObjects.emplace_back(*lootBase);
    }
    engine::Ref<RegionController> self(*this);
    engine::Tweens::After(firstSaveDelay, [self] {
        if (RegionController* region = self.Get()) {
            region->Save();
        }
    }).SetTarget(*this);
}

// Each area is optional. One that is not set leaves its token at zero, and OnDestroyed makes the
// same test before it unsubscribes.
void RegionController::Initialization() {
    if (CompositeInteractableArea* area = regionArea.Get()) {
        regionEnterToken = area->OnObjectAdd.Subscribe(
            *this, [this](InteractableObjectMarkerBase& marker) { OnRegionAreaEnter(marker); });
        regionExitToken = area->OnObjectRemove.Subscribe(
            *this, [this](InteractableObjectMarkerBase& marker) { OnRegionAreaExit(marker); });
    }
    // The hero leaving the battle ground during an attack runs the end check (a large attack
    // counts it as a kill).
    if (InteractableAreaHelper* battle = attackRegionArea.Get()) {
        attackAreaExitToken = battle->OnObjectRemove.Subscribe(
            *this, [this](InteractableObjectMarkerBase& marker) { OnAttackAreaExit(marker); });
    }
    if (InteractableAreaHelper* collect = collectResourceFromRegionArea.Get()) {
        collectEnterToken = collect->OnObjectAdd.Subscribe(
            *this, [this](InteractableObjectMarkerBase& marker) { OnCollectAreaEnter(marker); });
        collectExitToken = collect->OnObjectRemove.Subscribe(
            *this, [this](InteractableObjectMarkerBase& marker) { OnCollectAreaExit(marker); });
        // Only a region that is not yet the player's is changed; one loaded as captured keeps the
        // collect area as the scene has it.
        if (!isPlayerRegion) {
            // The capture scene grows it back.
            collect->Object().SetActive(false);
            collect->GetTransform().SetLocalScale(glm::vec3(0.0f));
        }
    }
    if (LootBaseInteractableObjectMarker* lootBase = lootBaseMarker.Get()) {
        lootBase->SetInteractabe(true);
    }
    if (::InventoryDataHolder* stock = inventoryDataHolder.Get()) {
        // The resource type and count are ignored because a save writes the stock entry whole, not
        // just the resource that changed.
        stockAddToken =
            stock->OnResourceAdd.Subscribe(*this, [this](int, int) { OnStockDelivered(); });
    }
    engine::Ref<RegionController> self(*this);
    engine::Tweens::After(objectsInitDelay, [self] {
        if (RegionController* region = self.Get()) {
            region->OnInteractableObjectsInit.Raise(region->regionInteractableObjects);
        }
    }).SetTarget(*this);
    // Kills taken from the record are not new deaths, so the last-boss check is also run once from
    // here, after OnStart has bound the registered bosses.
    engine::Tweens::After(lastBossCheckDelay, [self] {
        if (RegionController* region = self.Get()) {
            region->CheckLastBoss();
        }
    }).SetTarget(*this);
}

// The handlers capture this region, so their subscriptions are taken back here. While a location
// unloads, the areas, bosses and services may go first, hence the test before each one.
void RegionController::OnDestroyed() {
    if (isAttackRegion) {
        engine::Log::Info("region '{}': unloaded during an attack", Object().Name());
        if (RegionAttackController* attacks = regionAttackController.Get()) {
            attacks->AttackRegionExit();
        }
        if (isLargeAttack) {
            UIController::InvokeOnLargeAttackEnd();
        }
    }
    StopListeningToDeaths();
    if (InteractableAreaHelper* battle = attackRegionArea.Get()) {
        battle->OnObjectRemove.Unsubscribe(attackAreaExitToken);
    }
    if (RegionDataController* records = regionDataController.Get()) {
        records->OnRegisteredHireDrifter.Unsubscribe(hireRegisteredToken);
        records->OnRegisteredDefenceDrifter.Unsubscribe(defenceRegisteredToken);
    }
    if (CompositeInteractableArea* area = regionArea.Get()) {
        area->OnObjectAdd.Unsubscribe(regionEnterToken);
        area->OnObjectRemove.Unsubscribe(regionExitToken);
    }
    if (InteractableAreaHelper* collect = collectResourceFromRegionArea.Get()) {
        collect->OnObjectAdd.Unsubscribe(collectEnterToken);
        collect->OnObjectRemove.Unsubscribe(collectExitToken);
    }
    // Bosses and death tokens sit in two tables with the same key, the drifter type. A boss that
    // is gone, or has no controller, has nothing left to unsubscribe from.
    for (const auto& [drifterType, boss] : allRegionDefenceBosses) {
        const engine::EventToken* token = bossDeathTokens.Find(drifterType);
        RegionBossControllerBase* controller = boss.Get() != nullptr ? boss->RegionBoss() : nullptr;
        if (token != nullptr && controller != nullptr) {
            controller->OnDeath.Unsubscribe(*token);
        }
    }
    for (const auto& [drifterType, spot] : allRegionHireDrifterTable) {
        const engine::EventToken* token = spotHiredTokens.Find(drifterType);
        if (token != nullptr && spot.Get() != nullptr) {
            spot->OnHired.Unsubscribe(*token);
        }
    }
    if (::InventoryDataHolder* stock = inventoryDataHolder.Get()) {
        stock->OnResourceAdd.Unsubscribe(stockAddToken);
    }
    // These events are static and do not belong to the scene, so no owner has to be tested first.
    StaticEventBus::OnLevelUpAnimationStart.Unsubscribe(levelUpStartToken);
    StaticEventBus::OnLevelUpAnimationEnd.Unsubscribe(levelUpEndToken);
}

void RegionController::CatchOnMap() {
    isCatchedOnMap = true;
    Save();
}

// Brings data up to date and passes the same values on to the registry. The total of bound bosses
// goes along because the killed list alone does not tell how many are left: two types out of a
// total of three leave one boss.
void RegionController::Save() {
    RegionDataController* records = regionDataController.Get();
    if (records == nullptr) {
        return;
    }
    data.killedRegionDefenceBosses = killedRegionDefence;
    data.hiredRegionDrifter = hiredRegionDrifter;
    data.isPlayerRegion = isPlayerRegion;
    data.isPlayerCathRegionOnce = isPlayerCathRegionOnce;
    data.isCatchedOnMap = isCatchedOnMap;
    data.regionResource = StockEntry();
    records->SaveRegionsData(uniqueIdentificator, regionType, location, isPlayerRegion,
                             data.regionResource, hiredRegionDrifter, isCatchedOnMap,
                             killedRegionDefence, BoundBossCount(), isPlayerCathRegionOnce);
}

// Recognises the hero by the controller on the marker's object, not by comparing with
// playerController, so it also works while that reference is empty.
bool RegionController::IsHero(const InteractableObjectMarkerBase& marker) const {
    return marker.Object().Find<PlayerController>() != nullptr;
}

void RegionController::OnRegionAreaEnter(InteractableObjectMarkerBase& marker) {
    // Characters stay in the list when they leave the territory, so without this search each
    // return would add them again.
    const bool known =
        std::any_of(regionInteractableObjects.begin(), regionInteractableObjects.end(),
                    [&](const auto& held) { return held.Get() == &marker; });
    if (!known) {
        regionInteractableObjects.emplace_back(marker);
    }
    if (!IsHero(marker)) {
        return;
    }
    if (AnalyticsController* analytics = AnalyticsController::Find()) {
        analytics->OnEnterInRegionArea(regionType);
    }
    const int dead = DeadBossCount();
    // isEnabledUI stops a second opening while the panel is already up, and a captured region
    // shows none even though its dead bosses are still counted.
    if (!isEnabledUI && dead > 0 && dead < BoundBossCount() && !isPlayerRegion) {
        UIController::InvokeOnEnemyRegionEnter(BoundBossCount(), dead);
        isEnabledUI = true;
    }
}

// Only items are taken out of the list. Other markers, such as the hero or a worker, remain in it
// after they have left.
void RegionController::OnRegionAreaExit(InteractableObjectMarkerBase& marker) {
    if (dynamic_cast<ItemInteractableObjectMarker*>(&marker) != nullptr) {
        regionInteractableObjects.erase(
            std::remove_if(regionInteractableObjects.begin(), regionInteractableObjects.end(),
                           [&](const auto& held) { return held.Get() == &marker; }),
            regionInteractableObjects.end());
    }
    // The panel is closed only if this region opened it, so leaving does not close one that
    // another region shows. Clearing the flag lets the next entry open it again.
    if (IsHero(marker) && isEnabledUI) {
        UIController::InvokeOnEnemyRegionExit();
        isEnabledUI = false;
    }
}
