// Loading and binding of the configuration assets.
#include "configuration/ConfiguratorInstaller.h"

#include <stdexcept>

#include "configuration/ConfigurationError.h"
#include "engine/di/Container.h"

namespace Stackfold {
namespace {

// Loads the five configuration assets as a set and binds them into the container. LoadRequired
// turns the null that Load gives for an absent file into an error, while an unusable file already
// throws inside Load. The installer keeps the shared pointers and the container is given raw ones,
// so the installer's fields must stay set for as long as the container uses them.
template <class T>
std::shared_ptr<T> LoadRequired(const std::filesystem::path& assetsRoot) {
    std::shared_ptr<T> asset = Configuration::Load<T>(assetsRoot);
    if (!asset)
        throw ConfigurationError(Configuration::ResourcePath(T::StaticTypeName, assetsRoot).string() +
                                 ": the configuration file is missing");
    return asset;
}

}  // namespace

std::unique_ptr<ConfiguratorInstaller> ConfiguratorInstaller::LoadFromAssets(
    const std::filesystem::path& assetsRoot) {
    auto installer = std::make_unique<ConfiguratorInstaller>();
    // The first file that fails stops the loading, and the partly filled installer is destroyed
    // without reaching the caller.
    installer->assetsConfiguration = LoadRequired<AssetsConfiguration>(assetsRoot);
    installer->gameplayConfiguration = LoadRequired<GameplayConfiguration>(assetsRoot);
    installer->audioConfiguration = LoadRequired<AudioConfiguration>(assetsRoot);
    installer->editorConfiguration = LoadRequired<EditorConfiguration>(assetsRoot);
    installer->levelsConfiguration = LoadRequired<LevelsConfiguration>(assetsRoot);
    return installer;
}

void ConfiguratorInstaller::InstallBindings(Engine::Container& container) {
    // All five are checked before the first binding, so an unset asset leaves the container
    // untouched.
    if (!assetsConfiguration || !gameplayConfiguration || !audioConfiguration || !editorConfiguration ||
        !levelsConfiguration)
        throw std::logic_error("ConfiguratorInstaller: every configuration asset must be set before binding");
    container.BindInstance(assetsConfiguration.get());
    container.BindInstance(gameplayConfiguration.get());
    container.BindInstance(audioConfiguration.get());
    container.BindInstance(editorConfiguration.get());
    container.BindInstance(levelsConfiguration.get());
    // By now all five are bound, whichever asset is injected first.
    container.QueueForInject(*assetsConfiguration);
    container.QueueForInject(*gameplayConfiguration);
    container.QueueForInject(*audioConfiguration);
    container.QueueForInject(*editorConfiguration);
    container.QueueForInject(*levelsConfiguration);
}

}  // namespace Stackfold
