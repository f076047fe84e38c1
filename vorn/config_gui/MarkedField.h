// One console variable of a configuration asset type: its declared name, value type, marker and
// read and write access to the field of a given asset. Values travel as std::any of the field's type.
#pragma once

#include <any>
#include <functional>
#include <string>

#include "configuration/Configuration.h"
#include "vorn/config_gui/FieldType.h"
#include "vorn/config_gui/VariableType.h"

namespace VornExtensions::ConfigGUI {

struct MarkedField {
    std::string Name;
    FieldType Type;
    VariableType ConflictingVariable = VariableType::Normal;
    std::function<std::any(const Stackfold::Configuration&)> Get;
    // Throws std::bad_any_cast when the value is not of the field's type.
    std::function<void(Stackfold::Configuration&, const std::any&)> Set;
};

}  // namespace VornExtensions::ConfigGUI
