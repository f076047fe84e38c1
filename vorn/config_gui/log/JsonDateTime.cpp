// File time conversions and the local display.
#include "vorn/config_gui/log/JsonDateTime.h"

#include <ctime>

namespace VornExtensions::ConfigGUI {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;

JsonDateTime JsonDateTime::FromTime(std::chrono::system_clock::time_point time) {
    const auto ticks = std::chrono::floor<Ticks>(time.time_since_epoch()).count();
    return JsonDateTime{ticks + UnixEpochFileTime};
}

std::chrono::system_clock::time_point JsonDateTime::ToTime() const {
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(Ticks(value - UnixEpochFileTime)));
}

std::string JsonDateTime::ToLocalText() const {
    const auto seconds = std::chrono::floor<std::chrono::seconds>(ToTime().time_since_epoch()).count();
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    tzset();  // the zone may have changed since the last display
    if (!localtime_r(&time, &local)) return "?";
    char text[64];
    const size_t length = std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &local);
    return std::string(text, length);
}

}  // namespace VornExtensions::ConfigGUI
