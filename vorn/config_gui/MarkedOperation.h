// One marked public operation of a configuration asset type. Only operations without parameters
// become console commands; the others are listed with their parameter count and no way to call them.
#pragma once

#include <functional>
#include <string>

#include "configuration/Configuration.h"
#include "vorn/config_gui/VariableType.h"

namespace VornExtensions::ConfigGUI {

struct MarkedOperation {
    std::string Name;
    int ParameterCount = 0;
    VariableType ConflictingVariable = VariableType::Normal;
    std::function<void(Stackfold::Configuration&)> Invoke;  // empty when the operation takes parameters
    std::string Confirmation;  // asked before the command runs; empty: no question
    std::string Done;          // said once it ran; empty: "<label> done"
};

}  // namespace VornExtensions::ConfigGUI
