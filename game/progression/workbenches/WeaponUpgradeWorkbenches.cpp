/*
 * Runs the two weapon upgrade benches on top of the shared base, which does the row search, the
 * price check and the purchase. Both kinds follow the same path: the rows are worked out from the
 * weapon held, a panel event offers the next one, Buy takes the price, and AfterShowOff may call
 * Show for the row after. The melee kind keeps the base's area handling and panel events. The
 * ranged kind replaces them, because it has to honour a saved unlock flag, and tracks the hero
 * with isPlayerInArea.
 */
#include "game/progression/workbenches/WeaponUpgradeWorkbenches.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/hubs/UIController.h"
#include "game/foundation/save/GlobalSaveData.h"
#include "game/foundation/startup/Singleton.h"
#include "game/interaction/blockers/BlockerInfoUI.h"
#include "game/player/camera/CameraController.h"
#include "game/player/combat/CharactersWeaponController.h"
#include "game/player/hero/PlayerController.h"

namespace {

// Lets the row search run without a hero: the null travels on as an empty weapon reference instead
// of being dereferenced.
CharactersWeaponController* WeaponsOf(PlayerController* hero) {
    return hero != nullptr ? hero->PlayerWeaponController() : nullptr;
}

} // namespace

// --- Melee ---

void MelleeWeaponUpgradeWorkbench::FindCurNextWeapon() {
    // Read afresh on each call, since a purchase replaces curMelleeWeapon. The false passed below
    // selects the melee table.
    CharactersWeaponController* weapons = WeaponsOf(player.Get());
    FindRows(weapons != nullptr ? engine::AssetRef<WeaponStatsBase>(weapons->curMelleeWeapon)
                                : nullptr,
             false);
}

// BuyNext removes the price without checking it again, so it may only run after CheckToBuy has
// returned true.
void MelleeWeaponUpgradeWorkbench::Buy() {
    if (CheckToBuy()) {
        BuyNext(false);
    }
}

// For this kind the player reference doubles as the sign that the hero is still at the bench; the
// ranged kind needs a separate flag.
void MelleeWeaponUpgradeWorkbench::AfterShowOff() {
    // Cleared when the hero left the area.
    if (player.Get() != nullptr) {
        Show();
    }
}

// --- Ranged ---

bool RangeWeaponUpgradeWorkbench::IsUnlocked() const {
    return globalSaveData != nullptr && globalSaveData->data != nullptr &&
           globalSaveData->data->isRangeWeaponUnlocked.Value();
}

// The save data is taken first because IsUnlocked depends on it, both here and in the area
// handler.
void RangeWeaponUpgradeWorkbench::Initialization() {
    globalSaveData = Singleton::TryGetSingleton<GlobalSaveData>();
    // This kind's own area handlers leave player alone, so presence cannot be read from it;
    // isPlayerInArea carries that.
    player = Singleton::TryGetSingleton<PlayerController>();
    WeaponUpgradeWorkbenchBase::Initialization();
    if (globalSaveData == nullptr || globalSaveData->data == nullptr) {
        // Without the stored flag the workbench cannot know it was opened: it stays closed.
        engine::Log::Warning("workbench '{}': no global save data; it stays closed", Name());
    } else if (!IsUnlocked()) {
        // Subscribed only while locked. An unlocked bench has nothing left to wait for, as the
        // flag is stored for good.
        flagToken = globalSaveData->data->isRangeWeaponUnlocked.OnValueChanged.Subscribe(
            *this, [this](bool unlocked) { OnUnlockedChanged(unlocked); });
        flagSubscribed = true;
    }
    if (BlockerInfoUI* bubble = blockerInfoUI.Get()) {
        // The cost is filled in only for a locked bench, but the bubble is hidden in both cases,
        // with 0.01 instead of the 1.0 used later.
        if (!IsUnlocked()) {
            bubble->Initialization(openCost.GetResource());
        }
        bubble->Hide(bubbleStartSeconds);
    }
}

// Clearing flagSubscribed even when the save data is gone makes a second call skip the
// unsubscribe.
void RangeWeaponUpgradeWorkbench::Teardown() {
    WeaponUpgradeWorkbenchBase::Teardown();
    if (flagSubscribed && globalSaveData != nullptr && globalSaveData->data != nullptr) {
        globalSaveData->data->isRangeWeaponUnlocked.OnValueChanged.Unsubscribe(flagToken);
    }
    flagSubscribed = false;
}

// Acts once: the first true ends the subscription, and clearing flagSubscribed keeps Teardown from
// using the old token again. A false leaves the subscription in place.
void RangeWeaponUpgradeWorkbench::OnUnlockedChanged(bool unlocked) {
    if (!unlocked) {
        return;
    }
    if (flagSubscribed && globalSaveData != nullptr && globalSaveData->data != nullptr) {
        globalSaveData->data->isRangeWeaponUnlocked.OnValueChanged.Unsubscribe(flagToken);
    }
    flagSubscribed = false;
    if (BlockerInfoUI* bubble = blockerInfoUI.Get()) {
        bubble->Hide(bubbleSeconds);
    }
}

void RangeWeaponUpgradeWorkbench::InteractableArea_OnObjectAdd(InteractableObjectMarkerBase& m) {
    // Entry and exit are paired through isPlayerInArea, so a repeated report of the hero does not
    // raise the panel event twice, and other markers are ignored.
    if (isPlayerInArea || !IsHero(m)) {
        return;
    }
    isPlayerInArea = true;
    if (IsUnlocked()) {
        ShowOpenedUI();
        return;
    }
    engine::Log::Info("workbench '{}': closed until the ranged weapon is unlocked", Name());
    if (BlockerInfoUI* bubble = blockerInfoUI.Get()) {
        bubble->Show(bubbleSeconds);
    }
}

void RangeWeaponUpgradeWorkbench::InteractableArea_OnObjectRemove(InteractableObjectMarkerBase& m) {
    if (!isPlayerInArea || !IsHero(m)) {
        return;
    }
    // From here on, a show-off that ends late finds the flag false and does not reopen the panel.
    isPlayerInArea = false;
    if (BlockerInfoUI* bubble = blockerInfoUI.Get()) {
        bubble->Hide(bubbleSeconds);
    }
    // Also runs when the bench was closed, so the exit event can come without an enter event
    // before it.
    HideOpenedUI();
    UIController::InvokeOnHideWorkbenchRVUI();
}

// The rows are refreshed before the choice, because the held weapon may have changed since the
// last entry.
void RangeWeaponUpgradeWorkbench::ShowOpenedUI() {
    FindCurNextWeapon();
    if (nextWeaponData.has_value()) {
        CheckToShowRV();
    } else {
        RaiseMaxLevelEvent();
    }
}

void RangeWeaponUpgradeWorkbench::HideOpenedUI() {
    RaiseExitEvent();
    // Entering does not switch the camera, but the Show after a purchase does, so leaving has to
    // hand it back to the hero.
    if (cameraController != nullptr) {
        cameraController->SetState(CameraStateBase::CameraStates::PlayerFollow);
    }
}

void RangeWeaponUpgradeWorkbench::FindCurNextWeapon() {
    CharactersWeaponController* weapons = WeaponsOf(player.Get());
    FindRows(weapons != nullptr ? engine::AssetRef<WeaponStatsBase>(weapons->curRangeWeapon)
                                : nullptr,
             true);
}

void RangeWeaponUpgradeWorkbench::Buy() {
    // Nothing is paid into a closed workbench.
    if (IsUnlocked() && CheckToBuy()) {
        BuyNext(true);
    }
}

void RangeWeaponUpgradeWorkbench::AfterShowOff() {
    // The hero cannot walk during the show-off; should it have left anyway, the panel stays shut
    // rather than open away from the workbench.
    if (isPlayerInArea) {
        Show();
    }
}

void RangeWeaponUpgradeWorkbench::RaiseEnterEvent() {
    if (!curWeaponData.has_value() || !nextWeaponData.has_value()) {
        return;
    }
    engine::Log::Info("workbench '{}': offers {} (ranged)", Name(),
                      Describe(nextWeaponData->Weapon()));
    // The panel keeps the action, so it holds a reference that is tested on use rather than a bare
    // this. Buy is virtual and therefore still goes through this kind's unlock test.
    engine::Ref<WeaponUpgradeWorkbenchBase> self(this);
    // The current row comes first here, while the melee event takes the next row first. Both have
    // the same type, so swapped arguments would still compile.
    UIController::InvokeOnRangeWeaponUpgradeAreaEnter(*curWeaponData, *nextWeaponData,
                                                      PanelAnchor(), [self] {
                                                          if (auto* bench = self.Get()) {
                                                              bench->Buy();
                                                          }
                                                      });
}

// Without a current row Describe receives null, so the event is still raised.
void RangeWeaponUpgradeWorkbench::RaiseMaxLevelEvent() {
    engine::Log::Info("workbench '{}': last level here ({}, ranged)", Name(),
                      Describe(curWeaponData.has_value() ? curWeaponData->Weapon() : nullptr));
    UIController::InvokeOnRangeWeaponMaxLevel(PanelAnchor());
}

void RangeWeaponUpgradeWorkbench::RaiseExitEvent() {
    UIController::InvokeOnRangeWeaponUpgradeAreaExit();
}
