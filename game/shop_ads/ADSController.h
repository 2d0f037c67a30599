#pragma once
// The ads gateway: the only code that asks the publisher SDK for interstitial and rewarded ads.
// So far only its reward-ticket event exists; the gateway's operations come with the ads work.

#include "engine/core/Event.h"

class ADSController {
public:
    // Raised when a held reward ticket is spent in place of a rewarded ad; the global save data
    // takes one ticket off.
    static inline engine::Event<> OnRvTicketUsed;
};
