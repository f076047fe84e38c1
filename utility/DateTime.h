// A calendar date and time without time zone, counted in 100-nanosecond ticks from midnight of
// 1 January of year 1 up to the end of year 9999. The progress file keeps the quit time as minutes
// from that midnight and shows it in ISO 8601 text ("0001-01-01T00:00:00").
#pragma once

#include <cstdint>
#include <string>

namespace Utility {

class DateTime {
public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerDay = 24 * 60 * TicksPerMinute;
    // 9999-12-31T23:59:59.9999999
    static constexpr std::int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;

    constexpr DateTime() = default;
    // Ticks outside 0 ... MaxTicks are brought to the nearer end.
    static DateTime FromTicks(std::int64_t ticks);
    // Midnight of 1 January of year 1 plus the minutes; the whole minutes exactly, the fraction cut
    // to whole ticks. A negative or non-number value gives that midnight, a value past the end of
    // year 9999 gives the last tick.
    static DateTime FromMinutes(double minutes);
    // Local wall-clock time now.
    static DateTime Now();

    std::int64_t Ticks() const { return ticks; }
    double TotalMinutes() const { return static_cast<double>(ticks) / static_cast<double>(TicksPerMinute); }
    // year-month-dayThh:mm:ss, then ".fffffff" with trailing zeros dropped when the second has a
    // fraction; no time-zone suffix.
    std::string ToIsoString() const;

    bool operator==(const DateTime&) const = default;

private:
    explicit constexpr DateTime(std::int64_t ticks) : ticks(ticks) {}
    std::int64_t ticks = 0;
};

}  // namespace Utility
