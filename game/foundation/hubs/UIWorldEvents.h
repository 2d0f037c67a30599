#pragma once
// The user-interface hub's events of world objects the hero steps up to: weapon workbenches,
// regions and their attacks, hiring, crafting, rewarded stacks, workbench offers and rating.
// Part of UIController (which derives from this): reach them as UIController::OnWeaponUpgrade...
//
// The events are static, as their raisers reach them without a hub at hand, and they outlive
// location scenes. Listeners subscribe with themselves as owner (Subscribe(*this, ...)), so that
// a raise skips and drops the handlers of destroyed listeners.

#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "game/foundation/hubs/UIEventTypes.h"

struct UIWorldEvents {
    using Callback = ui_events::Callback;
    using ResourceTable = ui_events::ResourceTable;
    using ResourceImage = ui_events::ResourceImage;
    using WeaponLevel = WeaponUpgradeDataPart;

    // Weapon workbenches. Both enter events carry the next level first, the current level second.

    // (next level, current level, anchor, buy callback)
    static inline engine::Event<const WeaponLevel&, const WeaponLevel&, engine::Transform&,
                                const Callback&>
        OnWeaponUpgradeAreaEnter;
    static void InvokeOnWeaponUpgradeAreaEnter(const WeaponLevel& nextLevel,
                                               const WeaponLevel& currentLevel,
                                               engine::Transform& anchor, const Callback& buy) {
        OnWeaponUpgradeAreaEnter.Raise(nextLevel, currentLevel, anchor, buy);
    }
    // (anchor)
    static inline engine::Event<engine::Transform&> OnWeaponUpgradeMaxLevel;
    static void InvokeOnWeaponUpgradeMaxLevel(engine::Transform& anchor) {
        OnWeaponUpgradeMaxLevel.Raise(anchor);
    }
    static inline engine::Event<> OnWeaponUpgradeAreaExit;
    static void InvokeOnWeaponUpgradeAreaExit() { OnWeaponUpgradeAreaExit.Raise(); }

    // (next level, current level, anchor, buy callback)
    static inline engine::Event<const WeaponLevel&, const WeaponLevel&, engine::Transform&,
                                const Callback&>
        OnRangeWeaponUpgradeEnter;
    // Takes the current level first and the next level second, as the ranged workbench has them,
    // and raises the event with the next level first like the melee one.
    static void InvokeOnRangeWeaponUpgradeAreaEnter(const WeaponLevel& currentLevel,
                                                    const WeaponLevel& nextLevel,
                                                    engine::Transform& anchor,
                                                    const Callback& buy) {
        OnRangeWeaponUpgradeEnter.Raise(nextLevel, currentLevel, anchor, buy);
    }
    // (anchor)
    static inline engine::Event<engine::Transform&> OnRangeWeaponMaxLevel;
    static void InvokeOnRangeWeaponMaxLevel(engine::Transform& anchor) {
        OnRangeWeaponMaxLevel.Raise(anchor);
    }
    static inline engine::Event<> OnRangeWeaponUpgradeAreaExit;
    static void InvokeOnRangeWeaponUpgradeAreaExit() { OnRangeWeaponUpgradeAreaExit.Raise(); }

    // Regions and attacks.

    // (defence bosses of the region, bosses killed)
    static inline engine::Event<int, int> OnEnemyRegionKillDefenceBoss;
    static void InvokeOnEnemyRegionKillDefenceBoss(int defenceBosses, int bossesKilled) {
        OnEnemyRegionKillDefenceBoss.Raise(defenceBosses, bossesKilled);
    }
    // (defence bosses of the region, bosses killed)
    static inline engine::Event<int, int> OnEnemyRegionEnter;
    static void InvokeOnEnemyRegionEnter(int defenceBosses, int bossesKilled) {
        OnEnemyRegionEnter.Raise(defenceBosses, bossesKilled);
    }
    static inline engine::Event<> OnHideRegionInfo;
    static void InvokeOnHideRegionInfo() { OnHideRegionInfo.Raise(); }
    // (bosses killed)
    static inline engine::Event<int> OnEnemyRegionUpdate;
    static void InvokeOnEnemyRegionUpdate(int bossesKilled) {
        OnEnemyRegionUpdate.Raise(bossesKilled);
    }
    static inline engine::Event<> OnEnemyRegionExit;
    static void InvokeOnEnemyRegionExit() { OnEnemyRegionExit.Raise(); }
    static inline engine::Event<> OnRegionCatched;
    static void InvokeOnRegionCatched() { OnRegionCatched.Raise(); }
    // (anchor, resource table, the region)
    static inline engine::Event<engine::Transform&, const ResourceTable&, RegionController&>
        OnRegionShowResources;
    static void InvokeRegionShowResources(engine::Transform& anchor, const ResourceTable& resources,
                                          RegionController& region) {
        OnRegionShowResources.Raise(anchor, resources, region);
    }
    static inline engine::Event<> OnRegionHideResources;
    static void InvokeRegionHideResources() { OnRegionHideResources.Raise(); }
    // (location key of the attacked region, callback)
    static inline engine::Event<int, const Callback&> OnAttackRegion;
    static void InvokeOnAttackRegion(int locationKey, const Callback& callback) {
        OnAttackRegion.Raise(locationKey, callback);
    }
    static inline engine::Event<> OnAttackRegionWin;
    static void InvokeOnAttackRegionWin() { OnAttackRegionWin.Raise(); }
    // (location key)
    static inline engine::Event<int> OnAttackRegionLose;
    static void InvokeOnAttackRegionLose(int locationKey) { OnAttackRegionLose.Raise(locationKey); }

    // Hiring, crafting, rewarded stacks, workbench offers, rating.

    // (hiring cost, anchor, buy callback)
    static inline engine::Event<const ResourceTable&, engine::Transform&, const Callback&>
        OnHireDrifterAreaEnter;
    static void InvokeOnHireDrifterAreaEnter(const ResourceTable& cost, engine::Transform& anchor,
                                             const Callback& buy) {
        OnHireDrifterAreaEnter.Raise(cost, anchor, buy);
    }
    static inline engine::Event<> OnHireDrifterAreaExit;
    static void InvokeOnHireDrifterAreaExit() { OnHireDrifterAreaExit.Raise(); }
    // (hero, recipe table, largest buy count, small buy count, anchor, buy one, buy largest)
    static inline engine::Event<PlayerController&, const ResourcesCraftTable&, int, int,
                                engine::Transform&, const Callback&, const Callback&>
        OnCraftAreaEnter;
    static void InvokeOnCraftAreaEnter(PlayerController& player, const ResourcesCraftTable& table,
                                       int largestBuyCount, int smallBuyCount,
                                       engine::Transform& anchor, const Callback& buyOne,
                                       const Callback& buyLargest) {
        OnCraftAreaEnter.Raise(player, table, largestBuyCount, smallBuyCount, anchor, buyOne,
                               buyLargest);
    }
    static inline engine::Event<> OnCraftAreaExit;
    static void InvokeOnCraftAreaExit() { OnCraftAreaExit.Raise(); }
    // (hero, resource image, resource count, anchor, buy callback)
    static inline engine::Event<PlayerController&, const ResourceImage&, int, engine::Transform&,
                                const Callback&>
        OnRVResourceStackAreaEnter;
    static void InvokeOnRVResourceStackAreaEnter(PlayerController& player,
                                                 const ResourceImage& image, int count,
                                                 engine::Transform& anchor, const Callback& buy) {
        OnRVResourceStackAreaEnter.Raise(player, image, count, anchor, buy);
    }
    static inline engine::Event<> OnRVResourceStackAreaExit;
    static void InvokeOnRVResourceStackAreaExit() { OnRVResourceStackAreaExit.Raise(); }
    // (anchor, resource type, resource count, buy callback)
    static inline engine::Event<engine::Transform&, int, int, const Callback&> OnShowWorkbenchRVUI;
    static void InvokeOnShowWorkbenchRVUI(engine::Transform& anchor, int resourceType,
                                          int resourceCount, const Callback& buy) {
        OnShowWorkbenchRVUI.Raise(anchor, resourceType, resourceCount, buy);
    }
    static inline engine::Event<> OnHideWorkbenchRVUI;
    static void InvokeOnHideWorkbenchRVUI() { OnHideWorkbenchRVUI.Raise(); }
    static inline engine::Event<> OnShowRateUs;
    static void InvokeOnShowRateUs() { OnShowRateUs.Raise(); }
    static inline engine::Event<> OnHideRateUs;
    static void InvokeOnHideRateUs() { OnHideRateUs.Raise(); }
};
