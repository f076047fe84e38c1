// Loading the shared configuration set.
#include "vorn/config_gui/ConfigurationAssets.h"

#include <optional>

#include "configuration/ConfigurationError.h"
#include "engine/core/Resources.h"

namespace VornExtensions::ConfigGUI {

namespace {

// Loads the configurations of the resource folder once and shares them until Reset empties the
// cache. Installer fills its five typed fields through Required, which throws on a missing asset,
// so a caller never receives a partly filled installer.
std::optional<std::vector<ConfigurationAsset>>& Loaded() {
    // The optional tells "not loaded yet" from "loaded and empty", so a folder without assets is
    // not listed again on each call.
    static std::optional<std::vector<ConfigurationAsset>> loaded;
    return loaded;
}

template <class T>
std::shared_ptr<T> Required() {
    auto asset = ConfigurationAssets::Get<T>();
    if (!asset)
        throw Stackfold::ConfigurationError(
            Stackfold::Configuration::ResourcePath(T::StaticTypeName).string() +
            ": the configuration file is missing");
    return asset;
}

}  // namespace

const std::vector<ConfigurationAsset>& ConfigurationAssets::LoadAll() {
    auto& loaded = Loaded();
    if (!loaded) {
        std::vector<ConfigurationAsset> assets;
        const std::string folder(Stackfold::Configuration::ResourceFolder);
        for (const std::string& resource : Engine::Resources::ListAll(folder)) {
            // Cuts the folder and the separator: if the folder were "Configs", "Configs/Gameplay"
            // would give "Gameplay", loaded as "GameplayConfiguration".
            const std::string name = resource.substr(folder.size() + 1);
            std::unique_ptr<Stackfold::Configuration> asset =
                Stackfold::Configuration::Load(name + "Configuration");
            if (asset) assets.push_back(ConfigurationAsset{name, std::move(asset)});
        }
        // Stored only after the whole loop, so an exception while loading leaves the cache empty
        // and the next call starts over.
        loaded = std::move(assets);
    }
    return *loaded;
}

std::unique_ptr<Stackfold::ConfiguratorInstaller> ConfigurationAssets::Installer() {
    auto installer = std::make_unique<Stackfold::ConfiguratorInstaller>();
    installer->assetsConfiguration = Required<Stackfold::AssetsConfiguration>();
    installer->gameplayConfiguration = Required<Stackfold::GameplayConfiguration>();
    installer->audioConfiguration = Required<Stackfold::AudioConfiguration>();
    installer->editorConfiguration = Required<Stackfold::EditorConfiguration>();
    installer->levelsConfiguration = Required<Stackfold::LevelsConfiguration>();
    return installer;
}

// References returned by LoadAll dangle after this; assets held through a copied shared_ptr live
// on.
void ConfigurationAssets::Reset() {
    Loaded().reset();
}

}  // namespace VornExtensions::ConfigGUI
