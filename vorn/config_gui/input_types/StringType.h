// The editor of text console variables: one text input, taken as typed at the end of an edit.
// Its value record is StringSerialize, {"value":"abc"}.
#pragma once

#include "vorn/config_gui/input_types/ScalarInput.h"

namespace VornExtensions::ConfigGUI {

class StringType : public ScalarInput<std::string, StringSerialize> {};

}  // namespace VornExtensions::ConfigGUI
