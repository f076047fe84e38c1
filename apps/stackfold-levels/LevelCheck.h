// `stackfold-levels check`: runs the loaders' own validation over level files, a folder of them, or
// a whole assets folder (its five configuration files and every level), and lists every problem
// and every warning.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Stackfold::Tools {

struct CheckReport {
    int filesChecked = 0;
    std::vector<std::string> problems;
    // Slips in files that still load (LevelWarnings); they do not make the check fail.
    std::vector<std::string> warnings;
    // Paths that do not exist or cannot be read as a level or an assets folder.
    std::vector<std::string> unusable;
};

// An empty list checks the shipped assets folder.
CheckReport CheckPaths(const std::vector<std::filesystem::path>& paths);

}  // namespace Stackfold::Tools
