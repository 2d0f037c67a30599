// The workbenches' purchase, their panel events and their part in the tile build.

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/audio/AudioService.h"
#include "game/foundation/build/AnimationBuilderParts.h"
#include "game/foundation/hubs/UIController.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/hero/PlayerController.h"
#include "game/player/inventory/InventoryDataHolder.h"
#include "game/player/inventory/MoveResourceController.h"
#include "game/progression/workbenches/WeaponUpgradeWorkbenchBase.h"
#include "game/shop_ads/AnalyticsController.h"

namespace {

// "40 of resource 1, 10 of resource 2", in the price's order.
std::string PriceText(const WeaponUpgradeDataPart::ResourceTable& price) {
    std::string text;
    for (const auto& [type, count] : price) {
        text += (text.empty() ? "" : ", ") + std::to_string(count) + " of resource " +
                std::to_string(type);
    }
    return text.empty() ? std::string("nothing") : text;
}

} // namespace

void WeaponUpgradeWorkbenchBase::RaiseEnterEvent() {
    if (!curWeaponData.has_value() || !nextWeaponData.has_value()) {
        return;
    }
    engine::Log::Info("workbench '{}': offers {} for {}", Name(),
                      Describe(nextWeaponData->Weapon()),
                      PriceText(nextWeaponData->needResourcesToUpgrade));
    engine::Ref<WeaponUpgradeWorkbenchBase> self(this);
    UIController::InvokeOnWeaponUpgradeAreaEnter(*nextWeaponData, *curWeaponData, PanelAnchor(),
                                                 [self] {
                                                     if (auto* bench = self.Get()) {
                                                         bench->Buy();
                                                     }
                                                 });
}

void WeaponUpgradeWorkbenchBase::RaiseMaxLevelEvent() {
    engine::Log::Info("workbench '{}': last level here ({})", Name(),
                      Describe(curWeaponData.has_value() ? curWeaponData->Weapon() : nullptr));
    UIController::InvokeOnWeaponUpgradeMaxLevel(PanelAnchor());
}

void WeaponUpgradeWorkbenchBase::RaiseExitEvent() {
    UIController::InvokeOnWeaponUpgradeAreaExit();
}

void WeaponUpgradeWorkbenchBase::BuyNext(bool ranged) {
    PlayerController* hero = player.Get();
    InventoryDataHolder* wallet = hero != nullptr ? hero->Inventory() : nullptr;
    CharactersWeaponController* weapons =
        hero != nullptr ? hero->PlayerWeaponController() : nullptr;
    if (wallet == nullptr || weapons == nullptr || !nextWeaponData.has_value()) {
        engine::Log::Error("workbench '{}': no hero with an inventory and weapons to upgrade",
                           Name());
        return;
    }
    // A copy: the show-off's end works the rows out afresh.
    const Part bought = *nextWeaponData;
    // The holder refuses a weapon of the other kind or of a lower level than the one held: paid
    // for, such a row would cost the price and leave the old weapon. Broken table content.
    const WeaponStatsBase* held =
        ranged ? static_cast<const WeaponStatsBase*>(weapons->curRangeWeapon.get())
               : weapons->curMelleeWeapon.get();
    const WeaponStatsBase* offered = bought.Weapon();
    const bool rightKind = ranged ? dynamic_cast<const RangeWeaponStats*>(offered) != nullptr
                                  : dynamic_cast<const MelleeWeaponStats*>(offered) != nullptr;
    if (!rightKind || (held != nullptr && offered->weaponLevel < held->weaponLevel)) {
        engine::Log::Error("workbench '{}': the upgrade row {} is no {} weapon above {}; "
                           "nothing is bought",
                           Name(), Describe(offered), ranged ? "ranged" : "melee", Describe(held));
        return;
    }
    // Availability, count-down and show; the purchase goes on without waiting for the ad.
    ADSController::OfferInterstitial(interstitialPlace);
    AudioService::PlaySound(AudioKey::UI_Button_Reward);
    engine::Transform* target = resoursesMovePoint.Get();
    for (const auto& [type, count] : bought.needResourcesToUpgrade) {
        if (moveResourceController != nullptr && target != nullptr) {
            for (int i = 0; i < count; ++i) {
                // A null handle: the cap is reached (or the resource has no model), so every
                // later flight of this launch would be dropped as well.
                if (!moveResourceController
                         ->MoveOneResourceAnimation(type, hero->GetTransform(), *target,
                                                    {0.0f, flightHeight, 0.0f}, glm::vec3(0.0f),
                                                    {0.0f, flightHeight, 0.0f}, true)
                         .IsRunning()) {
                    break;
                }
            }
        }
        wallet->RemoveResource(type, count);
    }
    if (ranged) {
        weapons->ChangeRangeWeaponStats(std::dynamic_pointer_cast<RangeWeaponStats>(bought.weapon));
    } else {
        weapons->ChangeMeleeWeaponStats(
            std::dynamic_pointer_cast<MelleeWeaponStats>(bought.weapon));
    }
    // The price is saved already (the inventory saves on every change); the weapon is saved now
    // rather than at the hero's next periodic save, so this frame's one flush stores the price
    // paid with the weapon bought.
    weapons->Save(hero->UniqueIdentificator());
    engine::Log::Info("workbench '{}': {} bought", Name(), Describe(bought.Weapon()));
    engine::Ref<WeaponUpgradeWorkbenchBase> self(this);
    auto onEnd = [self] {
        if (WeaponUpgradeWorkbenchBase* bench = self.Get()) {
            bench->AfterShowOff();
        }
    };
    if (ranged) {
        weapons->NewRangeWeaponAnimation(onEnd);
    } else {
        weapons->NewMelleeWeaponAnimation(onEnd);
    }
    if (AnalyticsController* analytics = AnalyticsController::Find()) {
        analytics->SendWeaponUpgrade(bought);
    }
    RaiseExitEvent();
}

glm::vec3 WeaponUpgradeWorkbenchBase::GetPosition() {
    return GetTransform().WorldPosition();
}

void WeaponUpgradeWorkbenchBase::DestroyPartImmediatly() {
    SetPiecesScale(moveRenderers, rederersStartScale, false);
}

void WeaponUpgradeWorkbenchBase::BuildPartsImmediatly() {
    SetPiecesScale(moveRenderers, rederersStartScale, true);
}

engine::RoutineHandle WeaponUpgradeWorkbenchBase::BuildPart() {
    // A routine cannot run on an inactive object: its pieces come back at once.
    if (!Object().IsActiveInScene()) {
        BuildPartsImmediatly();
        return {};
    }
    return StartRoutine(BuildRoutine());
}

engine::Routine WeaponUpgradeWorkbenchBase::BuildRoutine() {
    SortPiecesLowestFirst(moveRenderers);
    return DropPieces(moveRenderers, rederersStartScale,
                      {animationTime, partDropHeight, partFallTime, false}, {});
}
