// Named resources: JSON assets loaded by path relative to the assets folder, one or all of a
// folder. Errors name the file and what went wrong.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

class ResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Resources {
public:
    // "_Configuration/GameplayConfiguration" -> assets/_Configuration/GameplayConfiguration.json
    static std::filesystem::path PathOf(const std::string& name, const std::string& extension = ".json");
    static bool Exists(const std::string& name, const std::string& extension = ".json");
    static std::string LoadText(const std::string& name, const std::string& extension = ".json");
    static nlohmann::json LoadJson(const std::string& name);
    // Every file of the folder with the extension, sorted by name; names without extension.
    static std::vector<std::string> ListAll(const std::string& folder,
                                            const std::string& extension = ".json");
};

}  // namespace Engine
