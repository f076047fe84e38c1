// The console marker: attached (through GUISerializableRegistry) to a public field of a
// configuration asset type to make it a console variable, or to a public operation to make it a
// console command.
#pragma once

#include <string>

#include "vorn/config_gui/VariableType.h"

namespace VornExtensions::ConfigGUI {

struct GUISerializableAttribute {
    VariableType ConflictingVariable = VariableType::Normal;
    // For a command that wipes or cannot be undone: the question the console asks before it runs
    // (none: it runs at the press), and what the console says once it ran.
    std::string Confirmation;
    std::string Done;
};

}  // namespace VornExtensions::ConfigGUI
