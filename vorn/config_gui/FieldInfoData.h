// One console variable as the console found it: its marker, the field, the asset it belongs to
// and the editor template that edits it.
#pragma once

#include "vorn/config_gui/ConfigurationAsset.h"
#include "vorn/config_gui/GUIInputTemplate.h"
#include "vorn/config_gui/MarkedField.h"
#include "vorn/config_gui/VariableType.h"

namespace VornExtensions::ConfigGUI {

struct FieldInfoData {
    ConfigGUI::VariableType VariableType = ConfigGUI::VariableType::Normal;
    MarkedField Field;
    ConfigurationAsset Configuration;
    GUIInputTemplate GUIInputConfig;
};

}  // namespace VornExtensions::ConfigGUI
