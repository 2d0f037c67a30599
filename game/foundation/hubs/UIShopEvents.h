#pragma once
// The user-interface hub's events of offers, the shop, perks and pop-ups, and its plain events.
// Part of UIController (which derives from this): reach them as UIController::OnShopOpen and so
// on. Static, owner subscriptions: see UIWorldEvents.h.
//
// The plain events (the last group) have no remove operation: their listeners append themselves
// when they start and never leave. They are OwnedEvents, which take only owner subscriptions, so
// that a listener destroyed with its scene is never called again.

#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "game/foundation/hubs/UIEventTypes.h"
#include "game/foundation/tools/OwnedEvent.h"

#include <glm/vec3.hpp>

struct UIShopEvents {
    using Callback = ui_events::Callback;
    using ClothSet = ClothShop::ClothShopData::ClothSet;
    using BigClothSet = ClothShop::ClothShopData::BigClothSet;

    // Offers, shop, perks and pop-ups.

    static inline engine::Event<IAPOfferKey> OnIAPOfferButtonHide;
    static void InvokeOnIAPOfferButtonHide(IAPOfferKey key) { OnIAPOfferButtonHide.Raise(key); }
    // (offer, button placement)
    static inline engine::Event<IAPOfferKey, engine::Transform&> OnIAPOfferButtonShow;
    static void InvokeOnIAPOfferButtonShow(IAPOfferKey key, engine::Transform& placement) {
        OnIAPOfferButtonShow.Raise(key, placement);
    }
    static inline engine::Event<IAPOfferKey> OnIAPOfferShow;
    static void InvokeOnIAPOfferShow(IAPOfferKey key) { OnIAPOfferShow.Raise(key); }
    static inline engine::Event<IAPOfferKey> OnIAPOfferHide;
    static void InvokeOnIAPOfferHide(IAPOfferKey key) { OnIAPOfferHide.Raise(key); }
    static inline engine::Event<> OnModifiersUIShow;
    static void InvokeOnModifiersUIShow() { OnModifiersUIShow.Raise(); }
    static inline engine::Event<> OnModifiersUIHide;
    static void InvokeOnModifiersUIHide() { OnModifiersUIHide.Raise(); }
    static inline engine::Event<> OnShopOpen;
    static void InvokeOnShopOpen() { OnShopOpen.Raise(); }
    // (world position the pop-up points at)
    static inline engine::Event<glm::vec3> OnShowNoInternetPopUp;
    static void InvokeNoInternetPopUp(glm::vec3 worldPosition) {
        OnShowNoInternetPopUp.Raise(worldPosition);
    }
    static inline engine::Event<> OnProcessingPopUpShow;
    static void InvokeProcessingPopUp() { OnProcessingPopUpShow.Raise(); }
    // (world position the pop-up points at)
    static inline engine::Event<glm::vec3> OnShowNoAdsUIPopUp;
    static void InvokeOnShowNoAdsUIPopUp(glm::vec3 worldPosition) {
        OnShowNoAdsUIPopUp.Raise(worldPosition);
    }

    // Plain events: owner subscriptions only, never removed.

    static inline OwnedEvent<> OnLargeAttackStart;
    static void InvokeOnLargeAttackStart() { OnLargeAttackStart.Raise(); }
    // (enemies of the large attack killed so far)
    static inline OwnedEvent<int> OnLargeEnemyKilled;
    static void InvokeOnLargeEnemyKilled(int killed) { OnLargeEnemyKilled.Raise(killed); }
    static inline OwnedEvent<> OnLargeAttackEnd;
    static void InvokeOnLargeAttackEnd() { OnLargeAttackEnd.Raise(); }
    // (the action to run when the count-down ends)
    static inline OwnedEvent<const Callback&> OnShowCountDown;
    static void InvokeOnShowCountDown(const Callback& onEnd) { OnShowCountDown.Raise(onEnd); }
    static inline OwnedEvent<> OnPerksChangeUIShow;
    static void InvokeOnChangeUIShow() { OnPerksChangeUIShow.Raise(); }
    // (anchor)
    static inline OwnedEvent<engine::Transform&> OnShowSpinUI;
    static void InvokeOnShowSpinUI(engine::Transform& anchor) { OnShowSpinUI.Raise(anchor); }
    static inline OwnedEvent<> OnHideSpinUI;
    static void InvokeOnHideSpinUI() { OnHideSpinUI.Raise(); }
    static inline OwnedEvent<> OnSpinButtonPressed;
    static void InvokeOnSpinButtonPressed() { OnSpinButtonPressed.Raise(); }
    // (cloth set, free)
    static inline OwnedEvent<const ClothSet&, bool> OnClothPurchased;
    static void InvokeOnClothPurchased(const ClothSet& set, bool free) {
        OnClothPurchased.Raise(set, free);
    }
    // (big cloth set); raised through the overload of InvokeOnClothPurchased.
    static inline OwnedEvent<const BigClothSet&> OnBigClothPurchased;
    static void InvokeOnClothPurchased(const BigClothSet& set) { OnBigClothPurchased.Raise(set); }
    // (missing price in tickets)
    static inline OwnedEvent<int> OnShowBuyAdditionalTickets;
    static void InvokeOnShowBuyAdditionalTickets(int missingTickets) {
        OnShowBuyAdditionalTickets.Raise(missingTickets);
    }
};
