/*
 * Runs a hero's visit to a workbench, from entering the trigger area to leaving it. Entry stores
 * the hero and calls Show, which goes through CheckToShowRV to the enter event when there is a
 * next row, otherwise to the max-level event. FindRows leaves its result in curWeaponData and
 * nextWeaponData, which the offer, the reward and the purchase check read. A rewarded offer is
 * remembered in rvResourceType and rvResourceCount until the ad reports back to GrantRewarded,
 * which pays it and redraws the panel. Initialization has to run before the first entry, since it
 * fetches the services and subscribes to the area.
 */
#include "game/progression/workbenches/WeaponUpgradeWorkbenchBase.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScreenSpace.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/sensing/InteractableAreaHelper.h"
#include "game/foundation/sensing/InteractableMarkers.h"
#include "game/foundation/startup/RunOnce.h"
#include "game/foundation/startup/Singleton.h"
#include "game/player/camera/CameraController.h"
#include "game/player/drops/ResourceDropCounter.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/MoveResourceController.h"
#include "game/player/inventory/ResourcesHelpData.h"
#include "game/shop_ads/AnalyticsController.h"

#include <algorithm>

namespace {

InventoryDataHolder* WalletOf(PlayerController* hero) {
    return hero != nullptr ? hero->Inventory() : nullptr;
}

} // namespace

// Keeps the local scale each piece has at wake, keyed by the piece; empty entries are skipped and
// a piece listed twice is stored once.
void WeaponUpgradeWorkbenchBase::OnWake() {
    for (const engine::Ref<AnimationBuilderPart>& piece : moveRenderers) {
        if (AnimationBuilderPart* p = piece.Get()) {
            rederersStartScale[p] = p->GetTransform().LocalScale();
        }
    }
}

// Services are looked up once and may be missing: the camera is tested before each use, and
// without a table FindRows leaves both rows empty.
void WeaponUpgradeWorkbenchBase::Initialization() {
    moveResourceController = Singleton::TryGetSingleton<MoveResourceController>();
    weaponUpgradeData = Singleton::TryGetSingleton<WeaponUpgradeData>();
    uIController = Singleton::TryGetSingleton<UIController>();
    cameraController = Singleton::TryGetSingleton<CameraController>();
    weaponUpgradeRVData = Singleton::TryGetSingleton<WeaponUpgradeRVData>();
    if (weaponUpgradeData == nullptr) {
        engine::Log::Error("workbench '{}': no upgrade table is registered; it offers nothing",
                           Name());
    }
    if (weaponUpgradeRVData == nullptr && RunOnce::First("workbench: no rewarded ceilings")) {
        engine::Log::Warning("workbenches: no WeaponUpgradeRVData is registered");
    }
    if (InteractableAreaHelper* area = interactableArea.Get()) {
        addToken = area->OnObjectAdd.Subscribe(
            *this, [this](InteractableObjectMarkerBase& m) { InteractableArea_OnObjectAdd(m); });
        removeToken = area->OnObjectRemove.Subscribe(
            *this, [this](InteractableObjectMarkerBase& m) { InteractableArea_OnObjectRemove(m); });
        areaSubscribed = true;
    } else {
        engine::Log::Warning("workbench '{}': no trigger area; the hero can never use it", Name());
    }
}

// The flag is set only after both subscriptions, so tokens that were never issued are not passed
// back, and a second call does nothing.
void WeaponUpgradeWorkbenchBase::Teardown() {
    if (InteractableAreaHelper* area = interactableArea.Get(); area != nullptr && areaSubscribed) {
        area->OnObjectAdd.Unsubscribe(addToken);
        area->OnObjectRemove.Unsubscribe(removeToken);
    }
    areaSubscribed = false;
}

bool WeaponUpgradeWorkbenchBase::IsHero(const InteractableObjectMarkerBase& marker) {
    return marker.Object().Find<PlayerController>() != nullptr;
}

engine::Transform& WeaponUpgradeWorkbenchBase::PanelAnchor() {
    return uiPosition.Get() != nullptr ? *uiPosition.Get() : GetTransform();
}

// Falls back in two steps: rvUIPosition, then uiPosition, then the workbench's own transform, so
// an anchor always exists.
engine::Transform& WeaponUpgradeWorkbenchBase::RvAnchor() {
    return rvUIPosition.Get() != nullptr ? *rvUIPosition.Get() : PanelAnchor();
}

std::string WeaponUpgradeWorkbenchBase::Describe(const WeaponStatsBase* weapon) const {
    return weapon != nullptr ? "'" + weapon->weaponUniqueIdentificator + "'" : "no weapon";
}

void WeaponUpgradeWorkbenchBase::InteractableArea_OnObjectAdd(InteractableObjectMarkerBase& m) {
    PlayerController* hero = m.Object().Find<PlayerController>();
    // The area counts nothing: the hero's collider switched back on inside it (at the end of the
    // new-weapon show-off) or touching two of its colliders is reported again. Opening again
    // would replay the reveal, take the camera back from the hero and make a second offer.
    if (hero == nullptr || hero == player.Get()) {
        return;
    }
    // Set before Show, because CheckToShowRV reads the wallet through it; it also marks the visit
    // as open for the test above.
    player = hero;
    Show();
}

void WeaponUpgradeWorkbenchBase::InteractableArea_OnObjectRemove(InteractableObjectMarkerBase& m) {
    if (!IsHero(m)) {
        return;
    }
    player = nullptr;
    Hide();
}

// Without a next row only the max-level event is raised, and the camera and reveal sound are left
// alone. With one, CheckToShowRV raises the enter event itself, whether or not it makes an offer.
void WeaponUpgradeWorkbenchBase::Show() {
    FindCurNextWeapon();
    if (!nextWeaponData.has_value()) {
        RaiseMaxLevelEvent();
        return;
    }
    CheckToShowRV();
    if (cameraController != nullptr) {
        cameraController->SetState(CameraStateBase::CameraStates::Workbench);
    }
    AudioService::PlaySound(AudioKey::UI_Reveal);
}

void WeaponUpgradeWorkbenchBase::Hide() {
    RaiseExitEvent();
    if (cameraController != nullptr) {
        cameraController->SetState(CameraStateBase::CameraStates::PlayerFollow);
    }
}

void WeaponUpgradeWorkbenchBase::FindRows(const engine::AssetRef<WeaponStatsBase>& held,
                                          bool ranged) {
    // Cleared first, so an early return cannot leave rows of an earlier visit behind.
    curWeaponData.reset();
    nextWeaponData.reset();
    if (weaponUpgradeData == nullptr || held == nullptr) {
        if (held == nullptr) {
            engine::Log::Warning("workbench '{}': the hero holds no {} weapon", Name(),
                                 ranged ? "ranged" : "melee");
        }
        return;
    }
    const std::vector<Part>& rows =
        ranged ? weaponUpgradeData->rangeWeaponUpgrade : weaponUpgradeData->meleeWeaponUpgrade;
    if (const Part* cur = WeaponUpgradeData::FindRow(rows, held.get())) {
        curWeaponData = *cur;
    } else {
        // The panels compare against the current row: a table without the held weapon is broken
        // content, answered with a row of the held weapon itself and no price.
        engine::Log::Warning("workbench '{}': the upgrade table has no row for {}", Name(),
                             Describe(held.get()));
        Part self;
        self.weapon = held;
        curWeaponData = self;
    }
    const Part* next = nullptr;
    // With a floor of 3 and a cap of 6, a held level 6 gets no next row, level 1 jumps to the
    // first row above level 3, and level 4 takes the row after its own. The jump goes by level
    // alone, so it works even when the held weapon has no row; RowAfter gives null in that case.
    if (held->weaponLevel >= static_cast<float>(maxWeaponLevel)) {
        next = nullptr;
    } else if (held->weaponLevel < static_cast<float>(minWeaponLevel)) {
        next = WeaponUpgradeData::FirstAbove(rows, static_cast<float>(minWeaponLevel));
    } else {
        next = WeaponUpgradeData::RowAfter(rows, held.get());
    }
    if (next != nullptr) {
        nextWeaponData = *next;
    }
}

void WeaponUpgradeWorkbenchBase::CheckToShowRV() {
    if (!nextWeaponData.has_value()) {
        return;
    }
    const ResourceTable& price = nextWeaponData->needResourcesToUpgrade;
    const InventoryDataHolder* wallet = WalletOf(player.Get());
    // Without a wallet nothing counts as held, so the first entry of the price is the one
    // considered.
    if (wallet == nullptr || !wallet->HasResource(price)) {
        for (const auto& [type, count] : price) {
            if (wallet != nullptr && wallet->HasResource(type, count)) {
                continue;
            }
            // The whole entry, not what is missing of it, up to the catalogue's ceiling.
            const auto* catalogue = Singleton::TryGetSingleton<ResourcesHelpData>();
            const int ceiling =
                catalogue != nullptr ? catalogue->GetResourceData(type).maxCountInRV : 0;
            // An entry of 40 under a ceiling of 25 offers 25, under a ceiling of 100 offers 40,
            // and without a catalogue offers 0, which means no offer. The inner max keeps a
            // negative ceiling from putting clamp's upper bound below its lower one, which is
            // undefined.
            const int offered = std::clamp(count, 0, std::max(ceiling, 0));
            if (offered > 0) {
                rvResourceType = type;
                rvResourceCount = offered;
                if (isShowRV) {
                    engine::Ref<WeaponUpgradeWorkbenchBase> self(this);
                    UIController::InvokeOnShowWorkbenchRVUI(RvAnchor(), type, offered, [self] {
                        if (WeaponUpgradeWorkbenchBase* bench = self.Get()) {
                            bench->OnRVGetResourceClick();
                        }
                    });
                }
            }
            // Only the first uncovered entry is considered, even if its offer came to 0. For a
            // price of 40 and 10 with 40 and 3 held, the second entry is offered, all 10 of it if
            // the ceiling allows.
            break;
        }
    }
    RaiseEnterEvent();
}

// Acceptance only plays the sound; the resource is paid later, when the callback reports success.
// The callback holds a reference instead of a bare pointer, because the workbench may be gone by
// then.
void WeaponUpgradeWorkbenchBase::OnRVGetResourceClick() {
    engine::Ref<WeaponUpgradeWorkbenchBase> self(this);
    const bool accepted =
        ADSController::TryShowRewarded(rewardedPlace, rvCompleteType, [self](bool success) {
            if (WeaponUpgradeWorkbenchBase* bench = self.Get()) {
                bench->GrantRewarded(success);
            }
        });
    if (accepted) {
        AudioService::PlaySound(AudioKey::UI_Button_Reward);
        return;
    }
    const glm::vec3 anchor = RvAnchor().WorldPosition();
    const std::optional<glm::vec3> screen = engine::ScreenSpace::WorldToScreenPoint(anchor);
    UIController::InvokeOnShowNoAdsUIPopUp(screen.value_or(anchor));
}

void WeaponUpgradeWorkbenchBase::GrantRewarded(bool success) {
    if (!success) {
        return;
    }
    ResourceTable granted;
    granted.Set(rvResourceType, rvResourceCount);
    if (AnalyticsController* analytics = AnalyticsController::Find()) {
        if (rvCompleteType == ADSController::RewardedCompleteType::Ticket) {
            analytics->RewardedForTicketsTaken(RewardedOfferSource::Building, granted);
        } else if (rvCompleteType == ADSController::RewardedCompleteType::RV) {
            analytics->RewardedResourcesTaken(rewardedPlace, RewardedOfferSource::Building,
                                              granted);
        }
    }
    PlayerController* hero = player.Get();
    if (hero == nullptr) {
        // The ranged workbench keeps the hero for good; a melee one whose hero left before the ad
        // closed still pays, to the registered hero.
        hero = Singleton::TryGetSingleton<PlayerController>();
    }
    if (InventoryDataHolder* wallet = WalletOf(hero)) {
        wallet->AddResource(rvResourceType, rvResourceCount);
        engine::Log::Info("workbench '{}': rewarded {} of resource {} granted", Name(),
                          rvResourceCount, rvResourceType);
    } else {
        engine::Log::Error("workbench '{}': no hero inventory for the rewarded {} of resource {}",
                           Name(), rvResourceCount, rvResourceType);
    }
    if (const ResourceDropCounter* prefab = resourceDropCounterPrefab.Get();
        prefab != nullptr && hero != nullptr) {
        const glm::vec3 at = hero->GetPosition() + glm::vec3(0.0f, counterHeight, 0.0f);
        engine::ObjectPool& pool = engine::ObjectPool::Shared();
        ResourceDropCounter& counter = pool.Spawn(*prefab, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        counter.Object().SetActive(true);
        // The return to the pool is scheduled at spawn, apart from the hide step below, so it does
        // not depend on that step running.
        pool.Despawn(counter.Object(), counterReturnSeconds);
        counter.Setup(rvResourceType, resourceDropCounterTextFormat, at, rvResourceCount);
        engine::Ref<ResourceDropCounter> shown(&counter);
        engine::Tweens::After(counterHideSeconds, [shown] {
            if (ResourceDropCounter* c = shown.Get(); c != nullptr && c->Object().IsActiveSelf()) {
                c->Hide();
            }
        });
    }
    // The offer closes first, then the enter event redraws the panel with the new amounts. It is
    // raised directly rather than through Show, which could make another offer and would replay
    // the camera change and the sound.
    UIController::InvokeOnHideWorkbenchRVUI();
    if (curWeaponData.has_value() && nextWeaponData.has_value()) {
        RaiseEnterEvent();
    }
}

// Tests the whole price itself at purchase time, rather than relying on the button state, and
// takes nothing from the wallet. No next row or no wallet counts as not affordable.
bool WeaponUpgradeWorkbenchBase::CheckToBuy() {
    const InventoryDataHolder* wallet = WalletOf(player.Get());
    if (!nextWeaponData.has_value() || wallet == nullptr ||
        !wallet->HasResource(nextWeaponData->needResourcesToUpgrade)) {
        engine::Log::Error("Not enought resourses");
        return false;
    }
    return true;
}
