// Reading the upload settings.
#include "vorn/config_gui/networking/HttpsLogSenderSettings.h"

#include "configuration/JsonField.h"
#include "engine/core/Resources.h"

namespace VornExtensions::ConfigGUI::Networking {

// Turns the named JSON resource into a settings value in a fixed order: existence first, then the
// root's type, then the three fields copied over the struct's defaults.
std::optional<HttpsLogSenderSettings> HttpsLogSenderSettings::Load() {
    if (!Engine::Resources::Exists(SETTING_RESOURCES_PATH)) return std::nullopt;
    const nlohmann::json json = Engine::Resources::LoadJson(SETTING_RESOURCES_PATH);
    const Stackfold::JsonField object(json, Engine::Resources::PathOf(SETTING_RESOURCES_PATH).string());
    // A root that is a list or a bare number ends here, before a field is looked up.
    if (!json.is_object()) object.Fail("an object");
    HttpsLogSenderSettings settings;
    object.Read("Enabled", settings.Enabled);
    object.Read("ServerAddress", settings.ServerAddress);
    object.Read("GameGUID", settings.GameGUID);
    return settings;
}

}  // namespace VornExtensions::ConfigGUI::Networking
