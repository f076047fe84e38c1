// Binds the five configuration assets into the scene's container, so that every manager receives
// them by injection. LoadFromAssets reads them from the assets folder; the installer owns them and
// must outlive the container.
#pragma once

#include <filesystem>
#include <memory>

#include "configuration/AssetsConfiguration.h"
#include "configuration/AssetsPath.h"
#include "configuration/AudioConfiguration.h"
#include "configuration/EditorConfiguration.h"
#include "configuration/GameplayConfiguration.h"
#include "configuration/LevelsConfiguration.h"
#include "engine/di/Installer.h"

namespace Stackfold {

class ConfiguratorInstaller : public Engine::Installer {
public:
    std::shared_ptr<AssetsConfiguration> assetsConfiguration;
    std::shared_ptr<GameplayConfiguration> gameplayConfiguration;
    std::shared_ptr<AudioConfiguration> audioConfiguration;
    std::shared_ptr<EditorConfiguration> editorConfiguration;
    std::shared_ptr<LevelsConfiguration> levelsConfiguration;

    // All five from their files; a missing or unusable file throws ConfigurationError, since the
    // game cannot start without its configuration.
    static std::unique_ptr<ConfiguratorInstaller> LoadFromAssets(
        const std::filesystem::path& assetsRoot = AssetsPath());

    // Binds each asset as an instance of its own type (assets, gameplay, audio, editor, levels),
    // then queues each for injection in the same order.
    void InstallBindings(Engine::Container& container) override;
};

}  // namespace Stackfold
