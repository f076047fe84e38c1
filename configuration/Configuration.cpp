// Finding and loading configuration assets by type.
#include "configuration/Configuration.h"

#include "configuration/AssetsConfiguration.h"
#include "configuration/AudioConfiguration.h"
#include "configuration/EditorConfiguration.h"
#include "configuration/GameplayConfiguration.h"
#include "configuration/JsonField.h"
#include "configuration/LevelsConfiguration.h"

namespace Stackfold {

// Turns a configuration type name into a file path and reads that file into an asset of the type.
// The templated Load creates the asset; LoadInto finds its file by TypeName and lets the asset's
// own ReadJson take the fields. Load by name only picks which templated Load to run.
std::string Configuration::ResourceName(std::string_view typeName) {
    std::string name(typeName);
    constexpr std::string_view word = "Configuration";
    // Each occurrence of the word goes: in "GameplayConfiguration" it is found at 8 and its 13
    // characters are erased, leaving "Gameplay".
    for (auto at = name.find(word); at != std::string::npos; at = name.find(word))
        name.erase(at, word.size());
    return std::string(ResourceFolder) + "/" + name;
}

std::filesystem::path Configuration::ResourcePath(std::string_view typeName,
                                                  const std::filesystem::path& assetsRoot) {
    return assetsRoot / (ResourceName(typeName) + ".json");
}

bool Configuration::LoadInto(Configuration& asset, const std::filesystem::path& assetsRoot) {
    const std::filesystem::path path = ResourcePath(asset.TypeName(), assetsRoot);
    // Absence is reported as false, not as an error, so the caller decides whether the file is
    // required.
    if (!std::filesystem::is_regular_file(path)) return false;
    const nlohmann::json json = ReadJsonFile(path);
    asset.ReadJson(JsonField(json, path.string()), assetsRoot);
    return true;
}

std::unique_ptr<Configuration> Configuration::Load(std::string_view typeName,
                                                   const std::filesystem::path& assetsRoot) {
    if (typeName == GameplayConfiguration::StaticTypeName) return Load<GameplayConfiguration>(assetsRoot);
    if (typeName == AssetsConfiguration::StaticTypeName) return Load<AssetsConfiguration>(assetsRoot);
    if (typeName == LevelsConfiguration::StaticTypeName) return Load<LevelsConfiguration>(assetsRoot);
    if (typeName == AudioConfiguration::StaticTypeName) return Load<AudioConfiguration>(assetsRoot);
    if (typeName == EditorConfiguration::StaticTypeName) return Load<EditorConfiguration>(assetsRoot);
    // A known type whose file is absent also gives null, so the result does not tell the two cases
    // apart.
    return nullptr;
}

}  // namespace Stackfold
