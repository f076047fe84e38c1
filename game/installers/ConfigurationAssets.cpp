// Loading the shared configuration set.
#include "game/installers/ConfigurationAssets.h"

#include <optional>

#include "configuration/ConfigurationError.h"
#include "engine/core/Resources.h"

namespace Stackfold {

using VornExtensions::ConfigGUI::ConfigurationAsset;

namespace {

// Reads the configuration files once and gives every user the same instances. LoadAll fills the
// optional kept here, Get and Required pick an asset out of it by type, and Installer gathers the
// ones the game cannot start without. Reset empties the optional, so references obtained from
// LoadAll are no longer valid after it, while shared pointers already handed out keep their assets
// alive.
std::optional<std::vector<ConfigurationAsset>>& Loaded() {
    static std::optional<std::vector<ConfigurationAsset>> loaded;
    return loaded;
}

template <class T>
std::shared_ptr<T> Required() {
    auto asset = ConfigurationAssets::Get<T>();
    if (!asset)
        throw ConfigurationError(Configuration::ResourcePath(T::StaticTypeName).string() +
                                 ": the configuration file is missing");
    return asset;
}

}  // namespace

const std::vector<ConfigurationAsset>& ConfigurationAssets::LoadAll() {
    auto& loaded = Loaded();
    // An empty optional means not loaded yet. A set that was loaded but holds no assets still
    // counts as loaded, so the folder is not listed again.
    if (!loaded) {
        std::vector<ConfigurationAsset> assets;
        const std::string folder(Configuration::ResourceFolder);
        for (const std::string& resource : Engine::Resources::ListAll(folder)) {
            // Cuts off the folder and its separator: with folder F, "F/Audio" becomes "Audio" and
            // is then loaded as the type "AudioConfiguration".
            const std::string name = resource.substr(folder.size() + 1);
            std::unique_ptr<Configuration> asset = Configuration::Load(name + "Configuration");
            if (asset) assets.push_back(ConfigurationAsset{name, std::move(asset)});
        }
        // Stored only after the loop has finished, so an exception during loading leaves the set
        // unloaded and the next call starts afresh.
        loaded = std::move(assets);
    }
    return *loaded;
}

std::unique_ptr<ConfiguratorInstaller> ConfigurationAssets::Installer() {
    auto installer = std::make_unique<ConfiguratorInstaller>();
    installer->assetsConfiguration = Required<AssetsConfiguration>();
    installer->gameplayConfiguration = Required<GameplayConfiguration>();
    installer->audioConfiguration = Required<AudioConfiguration>();
    installer->editorConfiguration = Required<EditorConfiguration>();
    installer->levelsConfiguration = Required<LevelsConfiguration>();
    return installer;
}

void ConfigurationAssets::Reset() {
    Loaded().reset();
}

}  // namespace Stackfold
