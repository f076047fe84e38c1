// The game's configuration assets as one shared set per process: the developer console writes
// edited values into these instances, so the game scene binds the same ones (Installer() gives it an
// installer holding them). Loaded on first use from every file under "_Configuration", in name order.
#pragma once

#include <memory>
#include <vector>

#include "configuration/ConfiguratorInstaller.h"
#include "vorn/config_gui/ConfigurationAsset.h"

namespace Stackfold {

class ConfigurationAssets {
public:
    // Every configuration file whose name plus "Configuration" names a configuration type.
    static const std::vector<VornExtensions::ConfigGUI::ConfigurationAsset>& LoadAll();

    // The shared instance of T, or nothing when its file is absent.
    template <class T>
    static std::shared_ptr<T> Get() {
        for (const VornExtensions::ConfigGUI::ConfigurationAsset& entry : LoadAll())
            if (auto typed = std::dynamic_pointer_cast<T>(entry.asset)) return typed;
        return nullptr;
    }

    // An installer bound to the shared instances; throws ConfigurationError when one is missing.
    static std::unique_ptr<ConfiguratorInstaller> Installer();

    // Forgets the loaded set, so the next use loads the files again (tests switch asset folders).
    static void Reset();
};

}  // namespace Stackfold
