// The log upload's settings, the named resource "HttpsLogSenderSettings"
// (assets/HttpsLogSenderSettings.json): {"Enabled": false, "ServerAddress": "https://...",
// "GameGUID": "..."}. A changed file takes effect at the next message.
#pragma once

#include <optional>
#include <string>

namespace VornExtensions::ConfigGUI::Networking {

struct HttpsLogSenderSettings {
    static constexpr const char* SETTING_RESOURCES_PATH = "HttpsLogSenderSettings";

    bool Enabled = false;
    std::string ServerAddress;  // the request path is appended to it unchanged
    std::string GameGUID;

    // Nothing when the resource is missing. A present but unusable file throws
    // Stackfold::ConfigurationError or Engine::ResourceError naming the file and the field.
    static std::optional<HttpsLogSenderSettings> Load();
    // What Load gives, read again only when the file changed (its path, size or time differ): a
    // message costs one file status, not a parse.
    static std::optional<HttpsLogSenderSettings> Current();
};

}  // namespace VornExtensions::ConfigGUI::Networking
