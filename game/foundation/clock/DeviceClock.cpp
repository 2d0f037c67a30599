/*
 * Turns the system clock into local date-time ticks, unless SetForTests has stored a fixed time,
 * which Now then returns unchanged until it is cleared.
 */
#include "game/foundation/clock/DeviceClock.h"

#include <chrono>
#include <ctime>

namespace {

std::optional<DateTime>& Fixed() {
    static std::optional<DateTime> fixed;
    return fixed;
}

} // namespace

DateTime DeviceClock::Now() {
    if (Fixed().has_value()) {
        return *Fixed();
    }
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The local wall-clock time is universal time plus the zone's current offset.
    const long offsetSeconds = local.tm_gmtoff;
    const auto sinceEpoch = duration_cast<microseconds>(now.time_since_epoch()).count();
    // One microsecond is 10 ticks. A zone two hours ahead has an offset of 7,200 s and adds
    // 72,000,000,000 ticks.
    const std::int64_t ticks = DateTime::UnixEpochTicks + sinceEpoch * 10 +
                               static_cast<std::int64_t>(offsetSeconds) * TimeSpan::TicksPerSecond;
    return DateTime::FromTicks(ticks);
}

void DeviceClock::SetForTests(std::optional<DateTime> fixed) {
    Fixed() = fixed;
}
