// The device model name for logs and uploads: the DMI product name on Linux desktops, else a fallback.
// Used by the platforms' DeviceModel().
#pragma once

#include <fstream>
#include <string>

namespace Engine {

inline std::string ReadDeviceModel(const std::string& dmiPath = "/sys/devices/virtual/dmi/id/product_name",
                                   const std::string& fallback = "Desktop") {
    std::ifstream in(dmiPath);
    std::string name;
    if (!in || !std::getline(in, name)) return fallback;
    const auto first = name.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return fallback;
    const auto last = name.find_last_not_of(" \t\r\n");
    return name.substr(first, last - first + 1);
}

}  // namespace Engine
