// The game's version, shown at the bottom of the settings popup.
#pragma once

namespace Stackfold {

inline constexpr const char* GameVersion = "0.9.0";

}  // namespace Stackfold
