// The assets folder that configuration and level files are read from: STACKFOLD_ASSETS when set,
// else the source tree's assets folder, else ./assets. Tests and tools pass their own folder instead.
#pragma once

#include <filesystem>

namespace Stackfold {

std::filesystem::path AssetsPath();

}  // namespace Stackfold
