// Where the console scene takes its settings, configuration assets and marks from. By default the
// GUIConfigSO resource with no assets and no marks; the game hands in its own assets and marks, tests
// theirs.
#pragma once

#include <functional>
#include <vector>

#include "vorn/config_gui/ConfigurationAsset.h"
#include "vorn/config_gui/GUIConfigSO.h"
#include "vorn/config_gui/GUISerializableRegistry.h"

namespace VornExtensions::ConfigGUI {

struct GUIConfigSetup {
    std::function<GUIConfigSO()> settings = [] { return GUIConfigSO::Load(); };
    std::function<std::vector<ConfigurationAsset>()> configurations = [] {
        return std::vector<ConfigurationAsset>{};
    };
    const GUISerializableRegistry* marks = &GUISerializableRegistry::None();
};

}  // namespace VornExtensions::ConfigGUI
