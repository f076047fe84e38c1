// The console marker: attached (through GUISerializableRegistry) to a public field of a
// configuration asset type to make it a console variable, or to a public operation to make it a
// console command.
#pragma once

#include "vorn/config_gui/VariableType.h"

namespace VornExtensions::ConfigGUI {

struct GUISerializableAttribute {
    VariableType ConflictingVariable = VariableType::Normal;
};

}  // namespace VornExtensions::ConfigGUI
