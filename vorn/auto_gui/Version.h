// The version of the UI binding library, shown by tools that report which library a build carries.
#pragma once

namespace VornExtensions::AutoGUI::Version {

inline constexpr const char* Number = "V1.23";

}  // namespace VornExtensions::AutoGUI::Version
