// File time conversions and the local display.
#include "vorn/config_gui/log/JsonDateTime.h"

#include <ctime>

namespace VornExtensions::ConfigGUI {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;

JsonDateTime JsonDateTime::FromTime(std::chrono::system_clock::time_point time) {
    const auto ticks = std::chrono::floor<Ticks>(time.time_since_epoch()).count();
    return JsonDateTime{ticks + UnixEpochFileTime};
}

namespace {
constexpr std::int64_t TicksPerSecond = 10000000;
// Whole seconds since 1970 of a file time, rounded down; no overflow for any stored value.
std::int64_t UnixSeconds(std::int64_t fileTime) {
    std::int64_t seconds = fileTime / TicksPerSecond;
    if (fileTime % TicksPerSecond < 0) --seconds;
    return seconds - JsonDateTime::UnixEpochFileTime / TicksPerSecond;
}
}  // namespace

std::chrono::system_clock::time_point JsonDateTime::ToTime() const {
    // The clock's range (about 1678 ... 2262 in nanoseconds) is smaller than a file time's; a date
    // beyond it becomes the nearest moment the clock can hold.
    using Clock = std::chrono::system_clock;
    const std::int64_t seconds = UnixSeconds(value);
    const std::int64_t limit =
        std::chrono::duration_cast<std::chrono::seconds>(Clock::duration::max()).count() - 1;
    if (seconds > limit) return Clock::time_point::max();
    if (seconds < -limit) return Clock::time_point::min();
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(Ticks(value - UnixEpochFileTime)));
}

std::string JsonDateTime::ToLocalText() const {
    // Years before 1 or after 9999 do not fit the text; a log entry without a date is year 1601.
    const std::int64_t seconds = UnixSeconds(value);
    constexpr std::int64_t Year1 = -62135596800, Year10000 = 253402300800;
    if (seconds < Year1 || seconds >= Year10000) return "?";
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    tzset();  // the zone may have changed since the last display
    if (!localtime_r(&time, &local)) return "?";
    char text[64];
    const size_t length = std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &local);
    return std::string(text, length);
}

}  // namespace VornExtensions::ConfigGUI
