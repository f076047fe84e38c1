// Building the shared log text.
#include "vorn/config_gui/log/LogShareText.h"

namespace VornExtensions::ConfigGUI {

// Joins the entries into one string in the order given, the type deciding what follows the common
// header; an empty log gives an empty string.
std::string BuildShareText(const std::vector<Log>& logs) {
    std::string text;
    for (const Log& log : logs) {
        // The line break comes before each entry, so the text of a non-empty log starts with one.
        const std::string header =
            std::string("\n[") + Engine::LogTypeName(log.LogType) + " (" + log.Date.ToLocalText() + ")]:";
        switch (log.LogType) {
            case Engine::LogType::Exception:
                text += header + log.LogString + "\n " + log.StackTrace;
                break;
            case Engine::LogType::Warning:
                text += header + log.LogString;
                break;
            default:
                text += header + " " + log.LogString;
                break;
        }
    }
    return text;
}

}  // namespace VornExtensions::ConfigGUI
