// Posts each captured log message to the log service in the background, answers ignored; only while
// the settings enable it, and only to https (plain http to this machine alone, for local collectors).
// Missing or unusable settings, a refused address and a full upload line are each reported once, the
// number of dropped messages at most once per DropReportInterval; the sender's own reports go to the
// captured log but never to the server.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include "engine/http/HttpClient.h"
#include "vorn/config_gui/networking/AspNetData.h"

namespace VornExtensions::ConfigGUI::Networking {

class HttpsLogSender {
public:
    static constexpr const char* RequestPath = "/api/ClientCommunicationApi";
    static constexpr std::chrono::seconds DropReportInterval{10};

    // Starts the upload and returns at once; without an enabled setting nothing is sent.
    static void SendLogToServer(const AspNetData& aspForm);

    // Bounds of the uploads: timeouts, requests in flight, the waiting line and the grace given to
    // running uploads when the game quits.
    static Engine::HttpClientOptions DefaultOptions();
    // Starts over with a new client (the old one shuts down), fresh once-only reports and the
    // steady clock.
    static void Configure(const Engine::HttpClientOptions& options);
    // The client the uploads go through (created on first use).
    static Engine::HttpClient& Client();
    // Uploads refused because the line was full, since the last Configure.
    static size_t DroppedCount();

    // https with a host, or http to a loopback address (127.0.0.0/8, [::1]) or localhost; never
    // with user information. The host is read as an address, not matched as text.
    static bool IsAllowedAddress(const std::string& url);

    // The clock the drop reports are spaced by (tests step a clock of their own); empty restores
    // the steady clock.
    static void SetClock(std::function<std::chrono::steady_clock::time_point()> clock);
};

}  // namespace VornExtensions::ConfigGUI::Networking
