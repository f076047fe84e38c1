// The console runs at the display's refresh rate with vertical sync off, so edits and the log
// panel stay responsive on high-refresh phones.
#pragma once

namespace VornExtensions::ConfigGUI {

// Turns vertical sync off and sets the target frame rate to the display's rate (whole hertz).
void MatchFrameRateToDisplay();

}  // namespace VornExtensions::ConfigGUI
