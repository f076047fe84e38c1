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
    // Runs the asset loader's checks on the value, as if the asset's file held it (on a copy of the
    // asset, so rules that compare fields see the others). Throws Stackfold::ConfigurationError
    // naming the source, the field and the value when the loader would refuse it; may be empty.
    std::function<void(const Stackfold::Configuration&, const std::any&, const std::string& source)> Check;
};

}  // namespace VornExtensions::ConfigGUI
