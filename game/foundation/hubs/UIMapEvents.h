/*
 * Declares a set of static events, each paired with a static function that raises it, apart from
 * OnHideMap. Control runs one way: a raiser calls the Invoke function, which hands its arguments
 * unchanged to the event, and the event calls its subscribers. Nothing is stored or checked on the
 * way, so a pair such as show and hide is kept in step only by its raisers. Arguments passed by
 * reference are borrowed for the length of the raise.
 */
#pragma once
// The user-interface hub's events of the world map, locations and travel, and of vehicles and
// activatable objects. Part of UIController (which derives from this): reach them as
// UIController::OnShowMap and so on. Static, owner subscriptions: see UIWorldEvents.h.

#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "game/foundation/hubs/UIEventTypes.h"

struct UIMapEvents {
    using Callback = ui_events::Callback;

    // Map, locations and travel.

    static inline engine::Event<> OnStopRegionAttackBG;
    // The event's name has its words in another order, OnStopRegionAttackBG, so a search for one
    // name misses the other.
    static void InvokeOnStopAttackRegionBG() { OnStopRegionAttackBG.Raise(); }
    static inline engine::Event<> OnShowMap;
    static void InvokeOnShowMap() { OnShowMap.Raise(); }
    // Raised by UIController::HideMapUI() only; there is no raise operation of its own.
    static inline engine::Event<> OnHideMap;
    static inline engine::Event<> OnCatchMapRegion;
    static void InvokeOnCatchMapRegion() { OnCatchMapRegion.Raise(); }
    // A location has been entered: its tiles are restored (location key).
    static inline engine::Event<int> OnEnterLocation;
    // The key is forwarded unchecked, so listeners must cope with a key they do not know.
    static void InvokeOnEnterLocation(int locationKey) { OnEnterLocation.Raise(locationKey); }
    // (new level, levels gained, callback)
    static inline engine::Event<int, int, const Callback&> OnLevelUpAnimationEnd;
    // Both numbers are ints, so the compiler does not notice a swap. A rise from level 4 to level
    // 6 is raised as (6, 2), from which a listener gets the old level as 6 - 2 = 4.
    static void InvokeOnLevelUpAnimationEnd(int newLevel, int levelsGained,
                                            const Callback& callback) {
        OnLevelUpAnimationEnd.Raise(newLevel, levelsGained, callback);
    }
    // (callback)
    static inline engine::Event<const Callback&> OnAddDeathDropCallback;
    // The callback arrives by reference and may be a temporary of the raiser; a listener that runs
    // it after the raise must keep a copy.
    static void InvokeOnAddDeathDropCallback(const Callback& callback) {
        OnAddDeathDropCallback.Raise(callback);
    }
    // Separate from OnHideMap: raising this fades nothing by itself, and OnHideMap follows only if
    // UIController::HideMapUI() is called.
    static inline engine::Event<> OnCloseMap;
    static void InvokeOnCloseMap() { OnCloseMap.Raise(); }
    static inline engine::Event<> OnMapRegionAttack;
    static void InvokeOnMapRegionAttack() { OnMapRegionAttack.Raise(); }
    static inline engine::Event<> OnMapTeleportPressed;
    static void InvokeOnMapTeleportPressed() { OnMapTeleportPressed.Raise(); }
    // (true on entering a load trigger, false on leaving it)
    static inline engine::Event<bool> OnLocationLoadTrigger;
    // One event carries both directions, so a handler must test the flag and not treat each raise
    // as an entry.
    static void InvokeOnLocationLoadTrigger(bool entered) { OnLocationLoadTrigger.Raise(entered); }
    // (the hero's map marker)
    static inline engine::Event<engine::Transform&> OnPlayerOffscreenTrackStart;
    // A reference cannot be null, so a raiser without a marker must not call this. It does not
    // keep the marker alive either: a listener that tracks it across frames has to notice its
    // destruction.
    static void InvokeOnPlayerOffscreenTrackStart(engine::Transform& heroMarker) {
        OnPlayerOffscreenTrackStart.Raise(heroMarker);
    }
    // Carries no marker, so a listener that needs it here must have remembered it from the start
    // event.
    static inline engine::Event<> OnPlayerOffscreenTrackStop;
    static void InvokeOnPlayerOffscreenTrackStop() { OnPlayerOffscreenTrackStop.Raise(); }

    // Vehicles and activatable objects: every show event carries (anchor, the button's press
    // callback); every hide event has no arguments.

    static inline engine::Event<engine::Transform&, const Callback&> OnShowBoatMountUI;
    // Mounting and dismounting have separate event pairs. Hiding one prompt does not hide the
    // other, so a raiser that swaps prompts raises both a hide and a show.
    static void InvokeOnShowBoatMountUI(engine::Transform& anchor, const Callback& press) {
        OnShowBoatMountUI.Raise(anchor, press);
    }
    static inline engine::Event<> OnHideBoatMountUI;
    static void InvokeOnHideBoatMountUI() { OnHideBoatMountUI.Raise(); }
    static inline engine::Event<engine::Transform&, const Callback&> OnShowBoatDismountUI;
    static void InvokeOnShowBoatDismountUI(engine::Transform& anchor, const Callback& press) {
        OnShowBoatDismountUI.Raise(anchor, press);
    }
    static inline engine::Event<> OnHideBoatDismountUI;
    static void InvokeOnHideBoatDismountUI() { OnHideBoatDismountUI.Raise(); }
    // This pair ends in Show and Hide where its neighbours begin with them, but the arguments are
    // the same.
    static inline engine::Event<engine::Transform&, const Callback&> OnSpawnBoatUIShow;
    static void InvokeOnSpawnBoatUIShow(engine::Transform& anchor, const Callback& press) {
        OnSpawnBoatUIShow.Raise(anchor, press);
    }
    static inline engine::Event<> OnSpawnBoatUIHide;
    static void InvokeOnSpawnBoatUIHide() { OnSpawnBoatUIHide.Raise(); }
    // The signature equals that of the boat events, so a handler subscribed to the wrong vehicle
    // still compiles.
    static inline engine::Event<engine::Transform&, const Callback&> OnShowCartMountUI;
    static void InvokeOnShowCartMountUI(engine::Transform& anchor, const Callback& press) {
        OnShowCartMountUI.Raise(anchor, press);
    }
    static inline engine::Event<> OnHideCartMountUI;
    static void InvokeOnHideCartMountUI() { OnHideCartMountUI.Raise(); }
    static inline engine::Event<engine::Transform&, const Callback&> OnShowCartDismountUI;
    static void InvokeOnShowCartDismountUI(engine::Transform& anchor, const Callback& press) {
        OnShowCartDismountUI.Raise(anchor, press);
    }
    static inline engine::Event<> OnHideCartDismountUI;
    static void InvokeOnHideCartDismountUI() { OnHideCartDismountUI.Raise(); }
    static inline engine::Event<engine::Transform&, const Callback&> OnShowPalletTrackMountUI;
    static void InvokeOnShowPalletTrackMountUI(engine::Transform& anchor, const Callback& press) {
        OnShowPalletTrackMountUI.Raise(anchor, press);
    }
    static inline engine::Event<> OnHidePalletTrackMountUI;
    static void InvokeOnHidePalletTrackMountUI() { OnHidePalletTrackMountUI.Raise(); }
    static inline engine::Event<engine::Transform&, const Callback&> OnShowPalletTrackDismountUI;
    static void InvokeOnShowPalletTrackDismountUI(engine::Transform& anchor,
                                                  const Callback& press) {
        OnShowPalletTrackDismountUI.Raise(anchor, press);
    }
    static inline engine::Event<> OnHidePalletTrackDismountUI;
    static void InvokeOnHidePalletTrackDismountUI() { OnHidePalletTrackDismountUI.Raise(); }
    // The event does not say which object is meant; a listener has only the anchor and the press
    // callback to go by.
    static inline engine::Event<engine::Transform&, const Callback&> OnShowActivateUI;
    static void InvokeOnShowActivateUI(engine::Transform& anchor, const Callback& press) {
        OnShowActivateUI.Raise(anchor, press);
    }
    // With no anchor given, a listener cannot tell which object's prompt ended if several were
    // shown.
    static inline engine::Event<> OnHideActivateUI;
    static void InvokeOnHideActivateUI() { OnHideActivateUI.Raise(); }
};
