#pragma once
// The enablers of the characters that serve the hero: the taxi driver, the trader and the offer
// vendor (see CharacterDialogEnablerBase.h for speak, replace and clear).
//
// TaxiDriverCharacterDialogEnabler (the TaxiDriverController among its children; isBroken false):
//   look area in -> unless broken, speak onPlayerEnterInLookAreaDialogs; out -> unless broken,
//   clear; drive area in -> unless broken, replace with onPlayerEnterInDriveAreaDialogs; ride
//   starts -> unless broken, clear and HideAnimation; ride ends -> unless broken, speak
//   onMoveTaxiEndDialogs; breakdown -> isBroken, replace with onBrokenTaxiDialogs (also while
//   broken); broken without the scene -> isBroken, clear; repaired -> replace with
//   onRepairDialogs, then isBroken false (the line is queued before the state clears).
// TraiderDialogEnabler (the TraiderController on its object; dialogAvailable false until
//   EnableDialogs): look in / out -> if available, replace with onPlayerEnterInLookAreaDialogs /
//   onPlayerExitFromLookAreaDialogs; trade start -> speak onTradeStartDialogs; no money ->
//   replace with onNoEnoughMoneyDialogs (the trade lines always play).
// VendorDialogEnabler (the IAPVendor on its object; dialogAvailable set when it starts): enter,
//   leave, purchase, discard -> if available, ClearAndAddDialog with a line of the event's list.
//
//   { "type": "TaxiDriverCharacterDialogEnabler", "fields": { "onPlayerEnterInLookAreaDialogs":
//     [ "taxi_hello" ], "onPlayerEnterInLookAreaDialogs_Default": [ "Need a ride?" ] } }

#include "engine/core/Ref.h"
#include "engine/serial/Fields.h"
#include "game/characters/dialogs/CharacterDialogEnablerBase.h"

#include <string>
#include <vector>

class IAPVendor;
class TaxiDriverController;
class TraiderController;

class TaxiDriverCharacterDialogEnabler final : public CharacterDialogEnablerBase {
public:
    engine::Ref<TaxiDriverController> taxiDriverController;
    std::vector<std::string> onPlayerEnterInLookAreaDialogs, onPlayerEnterInLookAreaDialogs_Default;
    std::vector<std::string> onPlayerEnterInDriveAreaDialogs,
        onPlayerEnterInDriveAreaDialogs_Default;
    std::vector<std::string> onMoveTaxiEndDialogs, onMoveTaxiEndDialogs_Default;
    std::vector<std::string> onBrokenTaxiDialogs, onBrokenTaxiDialogs_Default;
    std::vector<std::string> onRepairDialogs, onRepairDialogs_Default;

    void OnWake() override;
    void OnStart() override;
    void OnDestroyed() override;
    void SetupLocalization();
    bool IsBroken() const { return isBroken; }

    FIELDS_FRIEND(TaxiDriverCharacterDialogEnabler);

private:
    std::vector<std::string> onPlayerEnterInLookAreaDialogs_localized;
    std::vector<std::string> onPlayerEnterInDriveAreaDialogs_localized;
    std::vector<std::string> onMoveTaxiEndDialogs_localized;
    std::vector<std::string> onBrokenTaxiDialogs_localized;
    std::vector<std::string> onRepairDialogs_localized;
    bool isBroken = false;
    engine::Ref<TaxiDriverController> subscribed;
    std::vector<engine::EventToken> tokens;
};
RECORD_FIELDS_DERIVED(TaxiDriverCharacterDialogEnabler, CharacterDialogEnablerBase,
                      taxiDriverController, onPlayerEnterInLookAreaDialogs,
                      onPlayerEnterInLookAreaDialogs_Default, onPlayerEnterInDriveAreaDialogs,
                      onPlayerEnterInDriveAreaDialogs_Default, onMoveTaxiEndDialogs,
                      onMoveTaxiEndDialogs_Default, onBrokenTaxiDialogs,
                      onBrokenTaxiDialogs_Default, onRepairDialogs, onRepairDialogs_Default);

class TraiderDialogEnabler final : public CharacterDialogEnablerBase {
public:
    std::vector<std::string> onPlayerEnterInLookAreaDialogs, onPlayerEnterInLookAreaDialogs_Default;
    std::vector<std::string> onPlayerExitFromLookAreaDialogs,
        onPlayerExitFromLookAreaDialogs_Default;
    std::vector<std::string> onTradeStartDialogs, onTradeStartDialogs_Default;
    std::vector<std::string> onNoEnoughMoneyDialogs, onNoEnoughMoneyDialogs_Default;

    void OnStart() override;
    void OnDestroyed() override;
    void SetupLocalization();
    // For wiring in the editor: the look-area lines play from now on.
    void EnableDialogs() { dialogAvailable = true; }
    bool DialogAvailable() const { return dialogAvailable; }

    FIELDS_FRIEND(TraiderDialogEnabler);

private:
    std::vector<std::string> onPlayerEnterInLookAreaDialogs_localized;
    std::vector<std::string> onPlayerExitFromLookAreaDialogs_localized;
    std::vector<std::string> onTradeStartDialogs_localized;
    std::vector<std::string> onNoEnoughMoneyDialogs_localized;
    bool dialogAvailable = false;
    engine::Ref<TraiderController> subscribed;
    std::vector<engine::EventToken> tokens;
};
RECORD_FIELDS_DERIVED(TraiderDialogEnabler, CharacterDialogEnablerBase,
                      onPlayerEnterInLookAreaDialogs, onPlayerEnterInLookAreaDialogs_Default,
                      onPlayerExitFromLookAreaDialogs, onPlayerExitFromLookAreaDialogs_Default,
                      onTradeStartDialogs, onTradeStartDialogs_Default, onNoEnoughMoneyDialogs,
                      onNoEnoughMoneyDialogs_Default);

class VendorDialogEnabler final : public CharacterDialogEnablerBase {
public:
    std::vector<std::string> onPlayerEnterInLookAreaDialogs, onPlayerEnterInLookAreaDialogs_Default;
    std::vector<std::string> onPlayerExitFromLookAreaDialogs,
        onPlayerExitFromLookAreaDialogs_Default;
    std::vector<std::string> onPlayerMadePurchaseDialogs, onPlayerMadePurchaseDialogs_Default;
    std::vector<std::string> onPlayerDiscardPurchaseDialogs, onPlayerDiscardPurchaseDialogs_Default;

    void OnStart() override;
    void OnDestroyed() override;
    void SetupLocalization();
    void EnableDialogs() { dialogAvailable = true; }

    FIELDS_FRIEND(VendorDialogEnabler);

private:
    void Say(const std::vector<std::string>& lines);

    std::vector<std::string> onPlayerEnterInLookAreaDialogs_localized;
    std::vector<std::string> onPlayerExitFromLookAreaDialogs_localized;
    std::vector<std::string> onPlayerMadePurchaseDialogs_localized;
    std::vector<std::string> onPlayerDiscardPurchaseDialogs_localized;
    bool dialogAvailable = false;
    engine::Ref<IAPVendor> subscribed;
    std::vector<engine::EventToken> tokens;
};
RECORD_FIELDS_DERIVED(VendorDialogEnabler, CharacterDialogEnablerBase,
                      onPlayerEnterInLookAreaDialogs, onPlayerEnterInLookAreaDialogs_Default,
                      onPlayerExitFromLookAreaDialogs, onPlayerExitFromLookAreaDialogs_Default,
                      onPlayerMadePurchaseDialogs, onPlayerMadePurchaseDialogs_Default,
                      onPlayerDiscardPurchaseDialogs, onPlayerDiscardPurchaseDialogs_Default);
