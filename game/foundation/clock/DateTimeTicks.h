#pragma once
// Date-times as the game saves them: date-time ticks, 100 ns units since 0001-01-01 00:00 of the
// proleptic Gregorian calendar, with no time zone. DateTime is a point, TimeSpan a signed
// distance between two points; both are plain 64-bit tick counts.
//
// DateTime stays inside [MinValue, MaxValue] (0001-01-01 to the last tick of 9999-12-31): adding
// past either end stops at that end, so a bad stored stamp or a huge span cannot wrap round.
// Spans are not clamped: the distance between the two ends fits in 64 bits.

#include <chrono>
#include <cmath>
#include <compare>
#include <cstdint>

class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks(ticks) {}

    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    static constexpr TimeSpan FromHours(std::int64_t hours) {
        return TimeSpan(hours * TicksPerHour);
    }
    // Rounded to the nearest tick; beyond about 29,000 years either way it stops there, and
    // NaN is no time at all.
    static TimeSpan FromSeconds(double seconds) {
        constexpr double limit = 9.0e11;
        if (std::isnan(seconds)) {
            return TimeSpan();
        }
        const double bounded = seconds < -limit ? -limit : (seconds > limit ? limit : seconds);
        return TimeSpan(std::llround(bounded * static_cast<double>(TicksPerSecond)));
    }

    constexpr std::int64_t Ticks() const { return ticks; }
    constexpr double TotalSeconds() const {
        return static_cast<double>(ticks) / static_cast<double>(TicksPerSecond);
    }
    constexpr double TotalHours() const {
        return static_cast<double>(ticks) / static_cast<double>(TicksPerHour);
    }
    constexpr double TotalDays() const {
        return static_cast<double>(ticks) / static_cast<double>(TicksPerDay);
    }

    constexpr TimeSpan operator-() const { return TimeSpan(-ticks); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks + other.ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks - other.ticks); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t ticks = 0;
};

class DateTime {
public:
    static constexpr std::int64_t MinTicks = 0;
    // 9999-12-31 23:59:59.9999999.
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    // 1970-01-01 00:00, the start of Unix time.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    // The minimum date, 0001-01-01 00:00.
    constexpr DateTime() = default;

    static constexpr DateTime MinValue() { return DateTime(); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }
    // Ticks outside [MinTicks, MaxTicks] stop at the nearer end; see IsValidTicks.
    static constexpr DateTime FromTicks(std::int64_t ticks) { return DateTime(Clamp(ticks)); }
    static constexpr bool IsValidTicks(std::int64_t ticks) {
        return ticks >= MinTicks && ticks <= MaxTicks;
    }
    // Whole seconds since 1970-01-01 00:00 (negative before it).
    static constexpr DateTime FromUnixSeconds(std::int64_t seconds) {
        constexpr std::int64_t lowest = (MinTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
        constexpr std::int64_t highest = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
        if (seconds < lowest) {
            return MinValue();
        }
        if (seconds > highest) {
            return MaxValue();
        }
        return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond);
    }
    // A calendar date and time of day (proleptic Gregorian, years 1 to 9999); fields outside
    // their ranges roll over as std::chrono's calendar does.
    static constexpr DateTime FromParts(int year, unsigned month, unsigned day, int hour = 0,
                                        int minute = 0, int second = 0) {
        const std::chrono::sys_days date{std::chrono::year{year} / std::chrono::month{month} /
                                         std::chrono::day{day}};
        const std::int64_t unixDays = date.time_since_epoch().count();
        return DateTime(UnixEpochTicks)
            .Add(TimeSpan(unixDays * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                          minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond));
    }

    constexpr std::int64_t Ticks() const { return ticks; }
    // Whole seconds since 1970-01-01 00:00, rounded towards the earlier second.
    constexpr std::int64_t ToUnixSeconds() const {
        const std::int64_t since = ticks - UnixEpochTicks;
        const std::int64_t seconds = since / TimeSpan::TicksPerSecond;
        return since % TimeSpan::TicksPerSecond < 0 ? seconds - 1 : seconds;
    }

    constexpr DateTime Add(TimeSpan span) const {
        const std::int64_t delta = span.Ticks();
        if (delta > 0 && ticks > MaxTicks - delta) {
            return MaxValue();
        }
        if (delta < 0 && ticks < MinTicks - delta) {
            return MinValue();
        }
        return DateTime(ticks + delta);
    }
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    constexpr DateTime AddHours(std::int64_t hours) const {
        return Add(TimeSpan::FromHours(hours));
    }

    constexpr DateTime operator+(TimeSpan span) const { return Add(span); }
    constexpr DateTime operator-(TimeSpan span) const { return Add(-span); }
    constexpr TimeSpan operator-(DateTime other) const { return TimeSpan(ticks - other.ticks); }
    constexpr auto operator<=>(const DateTime&) const = default;

private:
    constexpr explicit DateTime(std::int64_t ticks) : ticks(ticks) {}
    static constexpr std::int64_t Clamp(std::int64_t ticks) {
        return ticks < MinTicks ? MinTicks : (ticks > MaxTicks ? MaxTicks : ticks);
    }

    std::int64_t ticks = MinTicks;
};
