// Filling a log row.
#include "vorn/config_gui/log/LogSection.h"

namespace VornExtensions::ConfigGUI {

// Copies one log entry into the row's texts, passing over any that is not set.
void LogSection::SetLog(const Log& log) {
    if (title) {
        title->text = Engine::LogTypeName(log.LogType);
        // Types other than Exception and Warning all take the simpleLog colour.
        title->color = log.LogType == Engine::LogType::Exception ? exception
                       : log.LogType == Engine::LogType::Warning ? warrning
                                                                 : simpleLog;
    }
    if (date) date->text = log.Date.ToLocalText();
    if (logText) logText->text = log.LogString;
    // The trace is written for exceptions only.
    if (log.LogType == Engine::LogType::Exception && stackTrace) stackTrace->text = log.StackTrace;
}

}  // namespace VornExtensions::ConfigGUI
