#pragma once
// IAPVendor: the offer vendor character. Partial: its four events only, for the vendor's speech
// bubble (VendorDialogEnabler); the offer itself (its area, the purchase window, the store) comes
// with the shop. Nothing raises the events yet.
//
//   { "type": "IAPVendor" }

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/serial/Fields.h"

class IAPVendor final : public engine::Component {
public:
    engine::Event<> OnPlayerEnterArea;
    engine::Event<> OnPlayerExitArea;
    engine::Event<> OnPlayerMadePurchase;
    engine::Event<> OnPlayerDiscardPurchase;
};
RECORD_NO_FIELDS(IAPVendor);
