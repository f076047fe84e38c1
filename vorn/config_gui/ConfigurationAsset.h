// A loaded configuration asset with its object name (the name of its file, e.g. "Gameplay"). The
// name is part of the console's value file names and titles the asset's group of editors.
#pragma once

#include <memory>
#include <string>

#include "configuration/Configuration.h"

namespace VornExtensions::ConfigGUI {

struct ConfigurationAsset {
    std::string name;
    std::shared_ptr<Stackfold::Configuration> asset;
};

}  // namespace VornExtensions::ConfigGUI
