// One captured engine log message: when it arrived, its type, its text and the stack trace the
// engine supplied. Its JSON, in the log file, is
//   {"Date":{"value":<file time>},"LogType":<0..4>,"LogString":"...","StackTrace":"..."}
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/log/LogType.h"
#include "vorn/config_gui/log/JsonDateTime.h"

namespace VornExtensions::ConfigGUI {

struct Log {
    JsonDateTime Date;
    Engine::LogType LogType = Engine::LogType::Log;
    std::string LogString;
    std::string StackTrace;

    bool operator==(const Log&) const = default;

    // One line of compact JSON; invalid UTF-8 in the texts becomes U+FFFD.
    std::string ToJson() const;
    // Missing members keep their defaults; nothing when a member has the wrong type.
    static std::optional<Log> FromJson(const nlohmann::json& json);
};

}  // namespace VornExtensions::ConfigGUI
