// The level checker: which files a path stands for, and the problems the loaders find in them.
#include "apps/stackfold-levels/LevelCheck.h"

#include <algorithm>

#include "configuration/AssetsPath.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationError.h"
#include "configuration/GameplayConfiguration.h"
#include "configuration/JsonField.h"
#include "configuration/LevelSO.h"
#include "configuration/LevelWarnings.h"
#include "configuration/LevelsConfiguration.h"

namespace Stackfold::Tools {

namespace {

constexpr const char* ConfigurationTypes[] = {"AssetsConfiguration", "GameplayConfiguration",
                                              "LevelsConfiguration", "AudioConfiguration",
                                              "EditorConfiguration"};

std::vector<std::filesystem::path> JsonFilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The MergeCount a level without its own plays by: the assets folder's gameplay configuration's.
int GameMergeCount(const std::filesystem::path& assetsRoot) {
    try {
        const auto asset = Configuration::Load("GameplayConfiguration", assetsRoot);
        if (const auto* gameplay = dynamic_cast<const GameplayConfiguration*>(asset.get()))
            return gameplay->MergeCount;
    } catch (const ConfigurationError&) {
        // Reported with the configuration files; the warnings use the built-in value.
    }
    return GameplayConfiguration().MergeCount;
}

void CheckLevel(const std::filesystem::path& file, int gameMergeCount, CheckReport& report) {
    ++report.filesChecked;
    for (std::string& problem : LevelSO::CheckFile(file)) report.problems.push_back(std::move(problem));
    try {
        const nlohmann::json json = ReadJsonFile(file);
        for (std::string& warning : LevelWarnings::All(json, file.string(), gameMergeCount))
            report.warnings.push_back(std::move(warning));
    } catch (const ConfigurationError&) {
        // Unreadable: that is one of the problems above already.
    }
}

// The five configuration files load through their own loaders. A level that the level lists name
// is checked on its own, so only the problems of the lists themselves are kept here.
void CheckConfiguration(const std::filesystem::path& assetsRoot, CheckReport& report) {
    for (const char* type : ConfigurationTypes) {
        const std::filesystem::path file = Configuration::ResourcePath(type, assetsRoot);
        if (!std::filesystem::exists(file)) continue;
        ++report.filesChecked;
        std::vector<std::string> messages;
        try {
            const std::unique_ptr<Configuration> asset = Configuration::Load(type, assetsRoot);
            // The game leaves out a level it cannot load and goes on; the checker reports it.
            if (const auto* lists = dynamic_cast<const LevelsConfiguration*>(asset.get()))
                messages = lists->SkippedLevels;
        } catch (const ConfigurationError& error) {
            messages.push_back(error.what());
        }
        for (std::string& message : messages)
            if (message.rfind(file.string(), 0) == 0) report.problems.push_back(std::move(message));
    }
}

// A configuration file given on its own: _Configuration/Gameplay.json is a GameplayConfiguration.
bool CheckConfigurationFile(const std::filesystem::path& file, CheckReport& report) {
    if (file.parent_path().filename() != Configuration::ResourceFolder) return false;
    const std::string type = file.stem().string() + "Configuration";
    const auto known = std::find(std::begin(ConfigurationTypes), std::end(ConfigurationTypes), type);
    if (known == std::end(ConfigurationTypes)) return false;
    ++report.filesChecked;
    try {
        Configuration::Load(type, file.parent_path().parent_path());
    } catch (const ConfigurationError& error) {
        report.problems.emplace_back(error.what());
    }
    return true;
}

void CheckAssetsFolder(const std::filesystem::path& root, CheckReport& report) {
    CheckConfiguration(root, report);
    const std::filesystem::path levels = root / LevelsConfiguration::LevelsFolder;
    const int mergeCount = GameMergeCount(root);
    if (std::filesystem::is_directory(levels))
        for (const auto& file : JsonFilesIn(levels)) CheckLevel(file, mergeCount, report);
}

}  // namespace

CheckReport CheckPaths(const std::vector<std::filesystem::path>& paths) {
    CheckReport report;
    if (paths.empty()) {
        CheckAssetsFolder(AssetsPath(), report);
        return report;
    }
    const int mergeCount = GameMergeCount(AssetsPath());
    for (const auto& path : paths) {
        if (std::filesystem::is_regular_file(path)) {
            if (!CheckConfigurationFile(path, report)) CheckLevel(path, mergeCount, report);
        } else if (std::filesystem::is_directory(path)) {
            if (std::filesystem::is_directory(path / Configuration::ResourceFolder))
                CheckAssetsFolder(path, report);
            else
                for (const auto& file : JsonFilesIn(path)) CheckLevel(file, mergeCount, report);
        } else {
            report.unusable.push_back(path.string() + ": no such file or folder");
        }
    }
    return report;
}

}  // namespace Stackfold::Tools
