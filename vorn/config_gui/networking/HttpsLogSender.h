// Posts each captured log message to the log service in the background, answers ignored; only while
// the settings enable it, and only to https (plain http to this machine alone, for local collectors).
// Missing or unusable settings, a refused address and a full upload line are each reported once.
#pragma once

#include <cstddef>
#include <string>

#include "engine/http/HttpClient.h"
#include "vorn/config_gui/networking/AspNetData.h"

namespace VornExtensions::ConfigGUI::Networking {

class HttpsLogSender {
public:
    static constexpr const char* RequestPath = "/api/ClientCommunicationApi";

    // Starts the upload and returns at once; without an enabled setting nothing is sent.
    static void SendLogToServer(const AspNetData& aspForm);

    // Bounds of the uploads: timeouts, requests in flight, the waiting line and the grace given to
    // running uploads when the game quits.
    static Engine::HttpClientOptions DefaultOptions();
    // Starts over with a new client (the old one shuts down) and with fresh once-only reports.
    static void Configure(const Engine::HttpClientOptions& options);
    // The client the uploads go through (created on first use).
    static Engine::HttpClient& Client();
    // Uploads refused because the line was full, since the last Configure.
    static size_t DroppedCount();

    // https with a host, or http to localhost, 127.x.x.x or [::1]; never with user information.
    static bool IsAllowedAddress(const std::string& url);
};

}  // namespace VornExtensions::ConfigGUI::Networking
