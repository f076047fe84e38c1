// The editor of 32-bit integer console variables: one text input, parsed as a whole number at the
// end of an edit. Its value record is IntSerialize, {"value":8}.
#pragma once

#include "vorn/config_gui/input_types/ScalarInput.h"

namespace VornExtensions::ConfigGUI {

class IntType : public ScalarInput<int, IntSerialize> {};

}  // namespace VornExtensions::ConfigGUI
