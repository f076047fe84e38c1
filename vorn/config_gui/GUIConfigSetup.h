// Where the console scene takes its settings, configuration assets and marks from. The game uses
// the defaults (GUIConfigSO resource, the shared configuration assets, the game's marks); tests
// hand in their own.
#pragma once

#include <functional>
#include <vector>

#include "vorn/config_gui/ConfigurationAsset.h"
#include "vorn/config_gui/ConfigurationAssets.h"
#include "vorn/config_gui/GUIConfigSO.h"
#include "vorn/config_gui/GUISerializableRegistry.h"

namespace VornExtensions::ConfigGUI {

struct GUIConfigSetup {
    std::function<GUIConfigSO()> settings = [] { return GUIConfigSO::Load(); };
    std::function<std::vector<ConfigurationAsset>()> configurations = [] {
        return ConfigurationAssets::LoadAll();
    };
    const GUISerializableRegistry* marks = &GUISerializableRegistry::Default();
};

}  // namespace VornExtensions::ConfigGUI
