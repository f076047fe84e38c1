// Reading the console's configuration asset.
#include "vorn/config_gui/GUIConfigSO.h"

#include "configuration/JsonField.h"
#include "engine/core/Resources.h"
#include "vorn/config_gui/EditorTemplates.h"

namespace VornExtensions::ConfigGUI {

// The path is passed along only so that errors in the JSON can name the file.
GUIConfigSO GUIConfigSO::Load() {
    return FromJson(Engine::Resources::LoadJson(ResourceName),
                    Engine::Resources::PathOf(ResourceName).string());
}

GUIConfigSO GUIConfigSO::FromJson(const nlohmann::json& json, const std::string& file) {
    const Stackfold::JsonField object(json, file);
    if (!json.is_object()) object.Fail("an object");
    GUIConfigSO settings;
    object.Read("SerializeChangesAfterBuild", settings.SerializeChangesAfterBuild);
    object.Read("MainScene", settings.MainScene);
    object.Read("Scenes", settings.Scenes);
    // Listed editors keep the order of the file, which sets which one wins for a type. Without the
    // key the console offers all of them.
    if (const auto types = object.Find("ExtensionTypes")) {
        std::string expected = "one of";
        // Lists the accepted names for the error, as in "one of BoolType IntType ...", taken from
        // Names() so that the message follows the real set.
        for (const std::string& name : EditorTemplates::Names()) expected += " " + name;
        for (const Stackfold::JsonField& element : types->Elements("a list of editor names")) {
            std::string name;
            Stackfold::ReadValue(element, name);
            auto editor = EditorTemplates::ByName(name);
            // Fail must not return, since the next line dereferences editor.
            if (!editor) element.Fail(expected);
            settings.ExtensionTypes.push_back(std::move(*editor));
        }
    } else {
        settings.ExtensionTypes = EditorTemplates::All();
    }
    return settings;
}

}  // namespace VornExtensions::ConfigGUI
