// The studio's settings from its command line and its files: where the data lives, which database,
// the registered games, the dashboard token (from the environment, a file, or made once into the
// data folder, readable by its owner only), retention and throttle.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "apps/stackfold-studio/StudioServer.h"

namespace Studio {

struct StudioConfig {
    StudioOptions server;
    std::filesystem::path dataFolder = "studio-data";
    std::string database;             // empty: studio.sqlite in the data folder
    std::filesystem::path gamesFile;  // empty: games.json in the data folder
    std::filesystem::path tokenFile;  // empty: dashboard-token in the data folder
    std::vector<std::string> notes;   // what the start should tell the operator (never the token)
};

// The usage text.
std::string StudioUsage();
// Reads the arguments, then the games and token files; throws std::runtime_error with a clear
// message for anything unusable.
StudioConfig ReadStudioConfig(const std::vector<std::string>& args);
// {"<GUID>": "<name>", ...}
std::map<std::string, std::string> ReadGamesFile(const std::filesystem::path& file);

}  // namespace Studio
