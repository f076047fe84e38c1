// Tick arithmetic and the proleptic Gregorian calendar behind DateTime.
#include "utility/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace Utility {
namespace {

// Days from 1970-01-01 to 0001-01-01.
constexpr std::int64_t DaysFromUnixEpochToYearOne = -719'162;

// Month runs from 1 to 12 and day from 1, unlike std::tm, whose months start at 0.
struct Civil {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

// Civil date of a day count from 1970-01-01 (the well-known era-based conversion).
Civil CivilFromDays(std::int64_t z) {
    // Moves the origin to 1 March of year 0, so a leap day falls at the end of the counted year.
    z += 719'468;
    // An era is 400 years, or 146,097 days. Division truncates toward zero, so negative counts are
    // shifted first to round down.
    const std::int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
    const auto doe = static_cast<unsigned>(z - era * 146'097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0; each run of five from there spans 153 days, which this integer
    // formula inverts.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the March-based year, so they belong to the next civil year. Day
    // 0 gives era 4, year 369 of it and month 1, hence 1970-01-01.
    return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

// Inverse of CivilFromDays. For 0001-01-01 the year becomes 0 and the day of year 306, so the
// result is 306 - 719,468 = -719,162, the constant above.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146'097 + static_cast<std::int64_t>(doe) - 719'468;
}

}  // namespace

DateTime DateTime::FromTicks(std::int64_t ticks) {
    if (ticks < 0) return DateTime(0);
    if (ticks > MaxTicks) return DateTime(MaxTicks);
    return DateTime(ticks);
}

DateTime DateTime::FromMinutes(double minutes) {
    if (!(minutes > 0)) return DateTime(0);  // also NaN
    // Must precede the casts below, since converting a double beyond the int64 range is undefined.
    if (minutes >= static_cast<double>(MaxTicks) / static_cast<double>(TicksPerMinute))
        return DateTime(MaxTicks);
    // Late dates exceed 2^53 ticks, where a double no longer holds every integer, so whole minutes
    // are multiplied as integers. 1.5 minutes gives 600,000,000 + 300,000,000 ticks.
    const double whole = std::trunc(minutes);
    const auto wholeTicks = static_cast<std::int64_t>(whole) * TicksPerMinute;
    const auto fractionTicks =
        static_cast<std::int64_t>((minutes - whole) * static_cast<double>(TicksPerMinute));
    return FromTicks(wholeTicks + fractionTicks);
}

DateTime DateTime::Now() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_year counts from 1900 and tm_mon from 0. Subtracting the negative constant rebases the
    // day count to year 1.
    const std::int64_t days = DaysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                            static_cast<unsigned>(local.tm_mday)) -
                              DaysFromUnixEpochToYearOne;
    const std::int64_t secondOfDay = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    // The part of the second in 100 ns ticks, 0 to 9,999,999; a clock before 1970 gives a negative
    // remainder, which the next line turns into 0.
    const auto subSecond = duration_cast<nanoseconds>(now.time_since_epoch()).count() % 1'000'000'000 / 100;
    return FromTicks(days * TicksPerDay + secondOfDay * TicksPerSecond + (subSecond < 0 ? 0 : subSecond));
}

std::string DateTime::ToIsoString() const {
    const Civil date = CivilFromDays(ticks / TicksPerDay + DaysFromUnixEpochToYearOne);
    const std::int64_t inDay = ticks % TicksPerDay;
    const std::int64_t second = inDay / TicksPerSecond;
    const std::int64_t fraction = inDay % TicksPerSecond;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02uT%02lld:%02lld:%02lld",
                  static_cast<long long>(date.year), date.month, date.day,
                  static_cast<long long>(second / 3600), static_cast<long long>(second / 60 % 60),
                  static_cast<long long>(second % 60));
    std::string text = buffer;
    if (fraction != 0) {
        // Padding to seven digits keeps the place value: 5,000,000 ticks print as ".5000000" and
        // are trimmed to ".5". A nonzero fraction guarantees a digit that stops the trimming.
        std::snprintf(buffer, sizeof buffer, ".%07lld", static_cast<long long>(fraction));
        std::string digits = buffer;
        while (digits.back() == '0') digits.pop_back();
        text += digits;
    }
    return text;
}

}  // namespace Utility
