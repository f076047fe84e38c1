// The plain text of the whole captured log that the console shares, in capture order. Each entry
// starts on a new line with "[Type (local time)]:"; a Log entry continues after a space, a Warning
// right after the colon, an Exception with its message and, after "\n ", its stack trace.
#pragma once

#include <string>
#include <vector>

#include "vorn/config_gui/log/Log.h"

namespace VornExtensions::ConfigGUI {

std::string BuildShareText(const std::vector<Log>& logs);

}  // namespace VornExtensions::ConfigGUI
