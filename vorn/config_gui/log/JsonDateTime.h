// A moment as the captured log stores it: the UTC file time, 100-nanosecond intervals since
// 1601-01-01 00:00:00 UTC, in one signed 64-bit field `value`. Shown in the device's local time.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace VornExtensions::ConfigGUI {

struct JsonDateTime {
    std::int64_t value = 0;

    static constexpr std::int64_t UnixEpochFileTime = 116444736000000000;  // 1970-01-01 as a file time

    static JsonDateTime FromTime(std::chrono::system_clock::time_point time);
    std::chrono::system_clock::time_point ToTime() const;
    // The local date and time, "2025-12-22 21:38:01".
    std::string ToLocalText() const;

    bool operator==(const JsonDateTime&) const = default;
    auto operator<=>(const JsonDateTime&) const = default;
};

}  // namespace VornExtensions::ConfigGUI
