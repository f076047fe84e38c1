// Kept apart: the platform's Screen header must not meet the UI's in one file.
#include "vorn/config_gui/DisplayFrameRate.h"

#include "engine/core/Time.h"
#include "engine/platform/Screen.h"

namespace VornExtensions::ConfigGUI {

void MatchFrameRateToDisplay() {
    Engine::Time::vSyncCount = 0;
    Engine::Time::targetFrameRate = Engine::Screen::refreshRate;
}

}  // namespace VornExtensions::ConfigGUI
