// The console's own configuration asset, the named resource "GUIConfigSO" (assets/GUIConfigSO.json).
// ExtensionTypes names editor templates (EditorTemplates); the first whose type fits a field edits it.
// Read by GUIConfig at start and by GUIConfigSceneManager to find the game scene.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "vorn/config_gui/GUIInputTemplate.h"

namespace VornExtensions::ConfigGUI {

//   {"SerializeChangesAfterBuild": true, "MainScene": "Main",
//    "ExtensionTypes": ["BoolType", "IntType", ...], "Scenes": []}
struct GUIConfigSO {
    static constexpr const char* ResourceName = "GUIConfigSO";

    // Re-apply and re-save saved values when the console opens, and offer the reset to defaults.
    bool SerializeChangesAfterBuild = true;
    std::string MainScene;  // the game scene loaded when leaving the console
    std::vector<GUIInputTemplate> ExtensionTypes;
    std::vector<std::string> Scenes;  // kept for the scene set-up; the console does not read it

    // The resource; a missing or unusable file throws (Engine::ResourceError or
    // Stackfold::ConfigurationError) naming the file and the field.
    static GUIConfigSO Load();
    static GUIConfigSO FromJson(const nlohmann::json& json, const std::string& file);
};

}  // namespace VornExtensions::ConfigGUI
