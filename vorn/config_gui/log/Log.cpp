// JSON of one log entry.
#include "vorn/config_gui/log/Log.h"

#include "vorn/config_gui/ValueJson.h"

namespace VornExtensions::ConfigGUI {

// Converts a log entry to one compact JSON object and back. ToJson writes Date first, and LogSave
// depends on that: it searches for ,{"Date": to find where an entry starts in a cut file.
std::string Log::ToJson() const {
    OrderedJson json;
    json["Date"] = OrderedJson{{"value", Date.value}};
    json["LogType"] = static_cast<int>(LogType);
    json["LogString"] = LogString;
    json["StackTrace"] = StackTrace;
    return DumpCompact(json);
}

std::optional<Log> Log::FromJson(const nlohmann::json& json) {
    // One refused entry makes LogSave::Parse refuse the whole file, so nothing is returned only
    // for a wrong type.
    if (!json.is_object()) return std::nullopt;
    Log log;
    if (auto date = json.find("Date"); date != json.end()) {
        if (!date->is_object()) return std::nullopt;
        if (auto value = date->find("value"); value != date->end()) {
            if (!value->is_number_integer()) return std::nullopt;
            log.Date.value = value->get<std::int64_t>();
        }
    }
    if (auto type = json.find("LogType"); type != json.end()) {
        if (!type->is_number_integer()) return std::nullopt;
        // A type this build does not know is shown as a plain message.
        const std::int64_t number = type->get<std::int64_t>();
        // The range is checked on the 64-bit number, before the cast could narrow it: 4294967298
        // stays out of range instead of turning into 2.
        if (number >= 0 && number <= static_cast<int>(Engine::LogType::Exception))
            log.LogType = static_cast<Engine::LogType>(number);
    }
    // Each pair points at a field of log, so the loop fills the entry directly.
    for (auto [key, target] :
         {std::pair{"LogString", &log.LogString}, std::pair{"StackTrace", &log.StackTrace}}) {
        auto it = json.find(key);
        if (it == json.end()) continue;
        if (!it->is_string()) return std::nullopt;
        *target = it->get<std::string>();
    }
    return log;
}

}  // namespace VornExtensions::ConfigGUI
