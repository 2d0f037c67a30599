#pragma once
// The two kinds of weapon upgrade workbench (WeaponUpgradeWorkbenchBase has what they share).
//
// MelleeWeaponUpgradeWorkbench upgrades the hero's melee weapon along the melee table. Its panel
// opens when the hero enters (a repeated report of the hero while it stays is ignored) and closes
// when it leaves; after a purchase's show-off it opens again while the hero is still there.
//
// RangeWeaponUpgradeWorkbench upgrades the ranged weapon along the ranged table. It stays closed
// until the ranged weapon is unlocked (GlobalSaveData's isRangeWeaponUnlocked, stored for good):
// while closed the hero entering sees blockerInfoUI, a bubble of openCost, and nothing is paid
// into it (the entry is logged). Unlocking while the hero stands there hides the bubble; the panel
// opens on the next entry. Entering opens the panel without the workbench camera or the reveal
// sound (those come only when it opens again after a purchase).
//
//   { "type": "MelleeWeaponUpgradeWorkbench", "fields": { "interactableArea": { "ref": "area" },
//     "resoursesMovePoint": { "ref": "bench" }, "uiPosition": { "ref": "anchor" },
//     "rvUIPosition": { "ref": "rvAnchor" }, "resourceDropCounterPrefab": { "prefab": "..." },
//     "resourceDropCounterTextFormat": "+{0}", "minWeaponLevel": 0, "maxWeaponLevel": 5,
//     "isShowRV": true, "animationTime": 0.5, "moveRenderers": [ { "ref": "top" } ] } }
//
// The ranged kind adds "blockerInfoUI" and "openCost" ({ "savedData": [ { "resourceType": 1,
// "resourceCount": 20 } ] }).

#include "game/player/inventory/ResourcesHelpData.h"
#include "game/progression/workbenches/WeaponUpgradeWorkbenchBase.h"

class BlockerInfoUI;
class GlobalSaveData;

class MelleeWeaponUpgradeWorkbench final : public WeaponUpgradeWorkbenchBase {
public:
    void FindCurNextWeapon() override;
    void Buy() override;

protected:
    void AfterShowOff() override;
};
RECORD_FIELDS_DERIVED(MelleeWeaponUpgradeWorkbench, WeaponUpgradeWorkbenchBase);

class RangeWeaponUpgradeWorkbench final : public WeaponUpgradeWorkbenchBase {
public:
    static constexpr float bubbleSeconds = 1.0f;
    static constexpr float bubbleStartSeconds = 0.01f;

    // Editor data.
    engine::Ref<BlockerInfoUI> blockerInfoUI;
    ResourcesHelpData::SavedResourceData openCost;

    void Initialization() override;
    void FindCurNextWeapon() override;
    void Buy() override;
    void InteractableArea_OnObjectAdd(InteractableObjectMarkerBase& marker) override;
    void InteractableArea_OnObjectRemove(InteractableObjectMarkerBase& marker) override;
    void Teardown() override;

    bool IsPlayerInArea() const { return isPlayerInArea; }
    bool IsUnlocked() const;

    FIELDS_FRIEND(RangeWeaponUpgradeWorkbench);

protected:
    void RaiseEnterEvent() override;
    void RaiseMaxLevelEvent() override;
    void RaiseExitEvent() override;
    void AfterShowOff() override;

private:
    void ShowOpenedUI();
    void HideOpenedUI();
    void OnUnlockedChanged(bool unlocked);

    GlobalSaveData* globalSaveData = nullptr;
    bool isPlayerInArea = false;
    bool flagSubscribed = false;
    engine::EventToken flagToken = 0;
};
RECORD_FIELDS_DERIVED(RangeWeaponUpgradeWorkbench, WeaponUpgradeWorkbenchBase, blockerInfoUI,
                      openCost);
