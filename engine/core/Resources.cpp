// Reads named resources below Application::AssetsPath().
#include "engine/core/Resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/JsonInput.h"

namespace Engine {

// Maps resource names to files below the assets folder and reads them afresh on each call, with no
// cache. LoadJson takes its text from LoadText, and both report failure as a ResourceError that
// starts with the path. Names from ListAll carry their folder, so they can be passed straight back
// to the loaders.
std::filesystem::path Resources::PathOf(const std::string& name, const std::string& extension) {
    return Application::AssetsPath() / (name + extension);
}

bool Resources::Exists(const std::string& name, const std::string& extension) {
    return std::filesystem::is_regular_file(PathOf(name, extension));
}

std::string Resources::LoadText(const std::string& name, const std::string& extension) {
    auto path = PathOf(name, extension);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ResourceError(path.string() + ": resource not found");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::json Resources::LoadJson(const std::string& name) {
    std::string text = LoadText(name);
    // Text with 64 open levels passes; a 65th opening bracket is refused before any tree is built.
    if (JsonInput::TooDeepAt(text) != std::string::npos)
        throw ResourceError(PathOf(name).string() + ": not valid JSON (nested deeper than " +
                            std::to_string(JsonInput::MaxNesting) + " levels)");
    try {
        // The throwing parse is used because its message, which tells what went wrong, goes into
        // the ResourceError.
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // syntax, and numbers out of range (1e400)
        throw ResourceError(PathOf(name).string() + ": not valid JSON (" + e.what() + ")");
    }
}

std::vector<std::string> Resources::ListAll(const std::string& folder, const std::string& extension) {
    std::vector<std::string> names;
    auto dir = Application::AssetsPath() / folder;
    std::error_code error;
    // With the error code passed in, a missing folder yields no entries and so an empty list
    // instead of an exception. Subfolders are not searched.
    for (auto& entry : std::filesystem::directory_iterator(dir, error))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            names.push_back(folder + "/" + entry.path().stem().string());
    // Directory order is unspecified. The sort compares characters, so "Level10" comes before
    // "Level2".
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace Engine
