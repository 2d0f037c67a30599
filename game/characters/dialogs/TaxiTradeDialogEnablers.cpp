/*
 * Connects the events of a taxi driver, a trader and a vendor to lines in their speech bubbles.
 * Each enabler resolves its lists when it starts, has them resolved again through FollowLanguage,
 * then finds its controller and subscribes one handler per event. The handlers check a flag
 * (isBroken or dialogAvailable) where the event calls for it, and then speak, replace or clear.
 * The tokens are kept in subscription order, because OnDestroyed matches them to the events by
 * index.
 */
#include "game/characters/dialogs/TaxiTradeDialogEnablers.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/characters/dialogs/DialogBable.h"
#include "game/characters/taxi/TaxiDriverController.h"
#include "game/characters/traders/TraiderController.h"
#include "game/shop_ads/IAPVendor.h"

// Searches the children only when no driver was wired in the editor. OnStart relies on the result,
// so the search has to be done by then.
void TaxiDriverCharacterDialogEnabler::OnWake() {
    CharacterDialogEnablerBase::OnWake();
    if (taxiDriverController.Get() == nullptr) {
        taxiDriverController = Object().FindInChildren<TaxiDriverController>(true);
    }
}

// The event handlers read the _localized lists at the moment they fire, so running this again
// after a language change affects the next line without subscribing anew. A line already in the
// bubble keeps its old text.
void TaxiDriverCharacterDialogEnabler::SetupLocalization() {
    Resolve(onPlayerEnterInLookAreaDialogs, onPlayerEnterInLookAreaDialogs_Default,
            onPlayerEnterInLookAreaDialogs_localized);
    Resolve(onPlayerEnterInDriveAreaDialogs, onPlayerEnterInDriveAreaDialogs_Default,
            onPlayerEnterInDriveAreaDialogs_localized);
    Resolve(onMoveTaxiEndDialogs, onMoveTaxiEndDialogs_Default, onMoveTaxiEndDialogs_localized);
    Resolve(onBrokenTaxiDialogs, onBrokenTaxiDialogs_Default, onBrokenTaxiDialogs_localized);
    Resolve(onRepairDialogs, onRepairDialogs_Default, onRepairDialogs_localized);
}

void TaxiDriverCharacterDialogEnabler::OnStart() {
    SetupLocalization();
    FollowLanguage([this] { SetupLocalization(); });
    TaxiDriverController* driver = taxiDriverController.Get();
    // Without a driver nothing is subscribed and tokens stays empty, which makes OnDestroyed skip
    // the unsubscribing.
    if (driver == nullptr) {
        engine::Log::Error("taxi driver lines '{}': no driver; they never play", Object().Name());
        return;
    }
    // Remembers the driver that really holds the handlers; taxiDriverController is a public field
    // and could point elsewhere by the time OnDestroyed runs.
    subscribed = driver;
    tokens = {
        driver->OnPlayerEnterInLookArea.Subscribe(
            *this,
            [this] {
                if (!isBroken) {
                    Speak(onPlayerEnterInLookAreaDialogs_localized);
                }
            }),
        driver->OnPlayerExitFromLookArea.Subscribe(*this,
                                                   [this] {
                                                       if (!isBroken) {
                                                           Clear();
                                                       }
                                                   }),
        driver->OnPlayerEnterInDriveArea.Subscribe(
            *this,
            [this] {
                if (!isBroken) {
                    Replace(onPlayerEnterInDriveAreaDialogs_localized);
                }
            }),
        driver->OnMoveStart.Subscribe(*this,
                                      [this] {
                                          if (!isBroken) {
                                              // Clearing alone would let the line on show run to
                                              // its end. HideAnimation also stops the typing and
                                              // starts the shrinking at once, so the bubble does
                                              // not stay open into the ride.
                                              Clear();
                                              if (DialogBable* bubble = Bubble()) {
                                                  bubble->HideAnimation();
                                              }
                                          }
                                      }),
        driver->OnMoveEnd.Subscribe(*this,
                                    [this] {
                                        if (!isBroken) {
                                            Speak(onMoveTaxiEndDialogs_localized);
                                        }
                                    }),
        driver->OnBrokenTaxi.Subscribe(*this,
                                       [this] {
                                           // From here on the area and ride handlers do nothing,
                                           // so the hero walking out of the look area no longer
                                           // clears the breakdown line. Only the repair handler
                                           // resets the flag.
                                           isBroken = true;
                                           Replace(onBrokenTaxiDialogs_localized);
                                       }),
        driver->OnBrokenTaxiImmediatly.Subscribe(*this,
                                                 [this] {
                                                     isBroken = true;
                                                     Clear();
                                                 }),
        driver->OnReapiredTaxi.Subscribe(*this,
                                         [this] {
                                             Replace(onRepairDialogs_localized);
                                             isBroken = false;
                                         }),
    };
}

// The handlers capture this, so they must come off before the enabler is gone. Index and event
// have to match the order in OnStart: tokens[3], for instance, is the fourth subscription,
// OnMoveStart. A new event needs a token at the same place here and a higher count than 8; with a
// count that does not match, none of the handlers is removed. A driver destroyed earlier gives
// null and is skipped.
void TaxiDriverCharacterDialogEnabler::OnDestroyed() {
    CharacterDialogEnablerBase::OnDestroyed();
    if (TaxiDriverController* driver = subscribed.Get(); driver != nullptr && tokens.size() == 8) {
        driver->OnPlayerEnterInLookArea.Unsubscribe(tokens[0]);
        driver->OnPlayerExitFromLookArea.Unsubscribe(tokens[1]);
        driver->OnPlayerEnterInDriveArea.Unsubscribe(tokens[2]);
        driver->OnMoveStart.Unsubscribe(tokens[3]);
        driver->OnMoveEnd.Unsubscribe(tokens[4]);
        driver->OnBrokenTaxi.Unsubscribe(tokens[5]);
        driver->OnBrokenTaxiImmediatly.Unsubscribe(tokens[6]);
        driver->OnReapiredTaxi.Unsubscribe(tokens[7]);
    }
}

void TraiderDialogEnabler::SetupLocalization() {
    Resolve(onPlayerEnterInLookAreaDialogs, onPlayerEnterInLookAreaDialogs_Default,
            onPlayerEnterInLookAreaDialogs_localized);
    Resolve(onPlayerExitFromLookAreaDialogs, onPlayerExitFromLookAreaDialogs_Default,
            onPlayerExitFromLookAreaDialogs_localized);
    Resolve(onTradeStartDialogs, onTradeStartDialogs_Default, onTradeStartDialogs_localized);
    Resolve(onNoEnoughMoneyDialogs, onNoEnoughMoneyDialogs_Default,
            onNoEnoughMoneyDialogs_localized);
}

// Subscribes even while dialogAvailable is false: the look-area handlers test the flag when they
// fire, so EnableDialogs works at any later time. The two trade handlers do not test it.
void TraiderDialogEnabler::OnStart() {
    SetupLocalization();
    FollowLanguage([this] { SetupLocalization(); });
    TraiderController* trader = Object().Find<TraiderController>();
    if (trader == nullptr) {
        engine::Log::Error("trader lines '{}': no trader on the object; they never play",
                           Object().Name());
        return;
    }
    subscribed = trader;
    tokens = {
        trader->OnPlayerEnterInLookArea.Subscribe(
            *this,
            [this] {
                if (dialogAvailable) {
                    Replace(onPlayerEnterInLookAreaDialogs_localized);
                }
            }),
        trader->OnPlayerExitFromLookArea.Subscribe(
            *this,
            [this] {
                if (dialogAvailable) {
                    Replace(onPlayerExitFromLookAreaDialogs_localized);
                }
            }),
        trader->OnTradeStart.Subscribe(*this, [this] { Speak(onTradeStartDialogs_localized); }),
        trader->OnNoEnoughMoney.Subscribe(*this,
                                          [this] { Replace(onNoEnoughMoneyDialogs_localized); }),
    };
}

// Same index rule as for the taxi driver, with four tokens; an enabler that found no trader has
// none and leaves here without touching an event.
void TraiderDialogEnabler::OnDestroyed() {
    CharacterDialogEnablerBase::OnDestroyed();
    if (TraiderController* trader = subscribed.Get(); trader != nullptr && tokens.size() == 4) {
        trader->OnPlayerEnterInLookArea.Unsubscribe(tokens[0]);
        trader->OnPlayerExitFromLookArea.Unsubscribe(tokens[1]);
        trader->OnTradeStart.Unsubscribe(tokens[2]);
        trader->OnNoEnoughMoney.Unsubscribe(tokens[3]);
    }
}

void VendorDialogEnabler::SetupLocalization() {
    Resolve(onPlayerEnterInLookAreaDialogs, onPlayerEnterInLookAreaDialogs_Default,
            onPlayerEnterInLookAreaDialogs_localized);
    Resolve(onPlayerExitFromLookAreaDialogs, onPlayerExitFromLookAreaDialogs_Default,
            onPlayerExitFromLookAreaDialogs_localized);
    Resolve(onPlayerMadePurchaseDialogs, onPlayerMadePurchaseDialogs_Default,
            onPlayerMadePurchaseDialogs_localized);
    Resolve(onPlayerDiscardPurchaseDialogs, onPlayerDiscardPurchaseDialogs_Default,
            onPlayerDiscardPurchaseDialogs_localized);
}

// Shared path of the four vendor events. It empties the queue first, so only the latest event's
// line is waiting. Example: a purchase 1.0 s into the greeting starts the reopening; 0.6 s later
// the purchase line takes over, and the greeting has had 1.6 s instead of its 2.5 s.
void VendorDialogEnabler::Say(const std::vector<std::string>& list) {
    if (!dialogAvailable) {
        return;
    }
    if (DialogBable* bubble = Bubble()) {
        bubble->ClearAndAddDialog(Pick(list));
    }
}

void VendorDialogEnabler::OnStart() {
    // Set before any handler exists, so unlike the trader the vendor speaks from its first event
    // without a call to EnableDialogs.
    dialogAvailable = true;
    SetupLocalization();
    FollowLanguage([this] { SetupLocalization(); });
    IAPVendor* vendor = Object().Find<IAPVendor>();
    if (vendor == nullptr) {
        engine::Log::Error("vendor lines '{}': no vendor on the object; they never play",
                           Object().Name());
        return;
    }
    subscribed = vendor;
    // The handlers pass the member lists by reference on each event, so Say picks from the lists
    // as last resolved.
    tokens = {
        vendor->OnPlayerEnterArea.Subscribe(
            *this, [this] { Say(onPlayerEnterInLookAreaDialogs_localized); }),
        vendor->OnPlayerExitArea.Subscribe(
            *this, [this] { Say(onPlayerExitFromLookAreaDialogs_localized); }),
        vendor->OnPlayerMadePurchase.Subscribe(
            *this, [this] { Say(onPlayerMadePurchaseDialogs_localized); }),
        vendor->OnPlayerDiscardPurchase.Subscribe(
            *this, [this] { Say(onPlayerDiscardPurchaseDialogs_localized); }),
    };
}

// The order of the four tokens follows OnStart: enter, exit, purchase, discard. Swapping two
// entries in one place only would hand an event a token that belongs to another.
void VendorDialogEnabler::OnDestroyed() {
    CharacterDialogEnablerBase::OnDestroyed();
    if (IAPVendor* vendor = subscribed.Get(); vendor != nullptr && tokens.size() == 4) {
        vendor->OnPlayerEnterArea.Unsubscribe(tokens[0]);
        vendor->OnPlayerExitArea.Unsubscribe(tokens[1]);
        vendor->OnPlayerMadePurchase.Unsubscribe(tokens[2]);
        vendor->OnPlayerDiscardPurchase.Unsubscribe(tokens[3]);
    }
}
