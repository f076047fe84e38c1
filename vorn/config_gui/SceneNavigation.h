// Scene loads started by console buttons: a scene that is not registered (or an empty name in
// GUIConfigSO.MainScene) is reported in the engine log instead of escaping from a button press.
#pragma once

#include <string>

namespace VornExtensions::ConfigGUI {

// Starts loading the scene at the next frame; false, with an error logged, when it cannot.
bool LoadSceneOrReport(const std::string& sceneName);

}  // namespace VornExtensions::ConfigGUI
