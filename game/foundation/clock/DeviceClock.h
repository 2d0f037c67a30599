#pragma once
// The device's own clock: its local date and time, as date-time ticks without a time zone, the
// way the game stamps moments that do not come from the server-based clock.
//
// The device's clock can be wrong or set by hand; the game only uses it where the server-based
// clock is not available. Tests fix it with SetForTests and release it with nothing.

#include "game/foundation/clock/DateTimeTicks.h"

#include <optional>

class DeviceClock {
public:
    // The local date and time now (the fixed time while a test holds one).
    static DateTime Now();
    static void SetForTests(std::optional<DateTime> fixed);
};
