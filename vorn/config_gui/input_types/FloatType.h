// The editor of float console variables: one text input, parsed as a decimal number at the end of
// an edit. Its value record is FloatSerialize, {"value":0.15}.
#pragma once

#include "vorn/config_gui/input_types/ScalarInput.h"

namespace VornExtensions::ConfigGUI {

class FloatType : public ScalarInput<float, FloatSerialize> {};

}  // namespace VornExtensions::ConfigGUI
