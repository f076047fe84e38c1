// Reads a log file as LogSave writes it, the serializer's own output: {"Logs":[E1,E2,...]} on one
// line, every entry {"Date":{"value":N},"LogType":N,"LogString":"...","StackTrace":"..."}. The
// entries go straight into Logs without a JSON tree, so a start reads thousands of them in about a
// millisecond and holds no more than the entries themselves. Any other text (other spacing or
// member order, escapes or numbers the serializer does not write, invalid UTF-8) is not read here;
// LogSave's general parser reads it as it always did. Used by LogSave::Restore and LogSave::Parse.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "vorn/config_gui/log/Log.h"

namespace VornExtensions::ConfigGUI {

struct WrittenLog {
    std::vector<Log> logs;
    std::vector<std::size_t> ends;  // for each entry, where its text ends: just past its closing brace
};

// The entries of a text in the written form; nothing for any other text.
std::optional<WrittenLog> ReadWrittenLog(std::string_view text);

}  // namespace VornExtensions::ConfigGUI
