// The console variables of one configuration asset, in declaration order.
#pragma once

#include <vector>

#include "vorn/config_gui/ConfigurationAsset.h"
#include "vorn/config_gui/FieldInfoData.h"

namespace VornExtensions::ConfigGUI {

struct ConfiguratorFields {
    ConfigurationAsset Configuration;
    std::vector<FieldInfoData> FieldInfoDatas;
};

}  // namespace VornExtensions::ConfigGUI
