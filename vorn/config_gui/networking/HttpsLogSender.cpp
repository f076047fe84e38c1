// The upload path: settings, address check, request, and the once-only reports.
#include "vorn/config_gui/networking/HttpsLogSender.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Resources.h"
#include "engine/log/Debug.h"
#include "vorn/config_gui/networking/HttpsLogSenderSettings.h"

namespace VornExtensions::ConfigGUI::Networking {

namespace {

struct SenderState {
    Engine::HttpClientOptions options = HttpsLogSender::DefaultOptions();
    std::unique_ptr<Engine::HttpClient> client;
    size_t dropped = 0;
    size_t droppedUnreported = 0;
    bool reportedMissingSettings = false;
    bool reportedUnusableSettings = false;
    bool reportedAddress = false;
    bool reportedOverflow = false;
};

SenderState& State() {
    static SenderState state;
    return state;
}

// Each report goes to the engine log once; the log captures it and hands it back to the upload,
// which then stays quiet.
void ReportOnce(bool& reported, const std::string& text) {
    if (reported) return;
    reported = true;
    Engine::Debug::LogWarning(text);
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

Engine::HttpClientOptions HttpsLogSender::DefaultOptions() {
    Engine::HttpClientOptions options;
    options.connectTimeout = std::chrono::seconds(5);
    options.transferTimeout = std::chrono::seconds(10);
    // A burst of messages (a start-up, a stack of errors) waits rather than being dropped: a healthy
    // server takes them all. Only beyond a thousand messages or a mebibyte are they dropped.
    options.maxInFlight = 4;
    options.maxWaiting = 1000;
    options.maxWaitingBytes = 1024 * 1024;
    options.maxResponseBytes = 16 * 1024;
    options.shutdownGrace = std::chrono::milliseconds(1000);
    return options;
}

void HttpsLogSender::Configure(const Engine::HttpClientOptions& options) {
    SenderState& state = State();
    state.client.reset();
    state = SenderState{};
    state.options = options;
}

Engine::HttpClient& HttpsLogSender::Client() {
    SenderState& state = State();
    if (!state.client) state.client = std::make_unique<Engine::HttpClient>(state.options);
    return *state.client;
}

size_t HttpsLogSender::DroppedCount() {
    return State().dropped;
}

bool HttpsLogSender::IsAllowedAddress(const std::string& url) {
    const std::string lower = Lower(url);
    const bool secure = lower.rfind("https://", 0) == 0;
    if (!secure && lower.rfind("http://", 0) != 0) return false;
    const size_t start = secure ? 8 : 7;
    const std::string authority = lower.substr(start, lower.find_first_of("/?#", start) - start);
    if (authority.empty() || authority.find('@') != std::string::npos) return false;
    if (secure) return true;
    std::string host = authority;
    if (host.front() == '[') {
        host = host.substr(0, host.find(']') + 1);
    } else if (auto colon = host.find(':'); colon != std::string::npos) {
        host = host.substr(0, colon);
    }
    return host == "localhost" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

void HttpsLogSender::SendLogToServer(const AspNetData& aspForm) {
    SenderState& state = State();
    std::optional<HttpsLogSenderSettings> settings;
    try {
        settings = HttpsLogSenderSettings::Current();
    } catch (const std::exception& error) {
        ReportOnce(state.reportedUnusableSettings, std::string("Log upload is off: ") + error.what());
        return;
    }
    if (!settings) {
        ReportOnce(state.reportedMissingSettings, std::string("Log upload is off: there is no \"") +
                                                      HttpsLogSenderSettings::SETTING_RESOURCES_PATH +
                                                      "\" resource");
        return;
    }
    if (!settings->Enabled) return;

    const std::string url = settings->ServerAddress + RequestPath;
    if (!IsAllowedAddress(url)) {
        ReportOnce(state.reportedAddress,
                   "Log upload is off: the server address must start with https:// (plain http only to this "
                   "machine), and must not hold user information");
        return;
    }
    Engine::HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers.push_back({"Content-Type", "application/json"});
    request.body = aspForm.JsonBody();
    if (!Client().Send(std::move(request))) {
        ++state.dropped;
        ++state.droppedUnreported;
        ReportOnce(state.reportedOverflow,
                   "Log upload cannot keep up: messages beyond the waiting line are dropped and counted");
        return;
    }
    // Once the line takes messages again, the count of those lost is told once.
    if (state.droppedUnreported > 0)
        Engine::Debug::LogWarning("Log upload dropped " +
                                  std::to_string(std::exchange(state.droppedUnreported, 0)) +
                                  " messages while the waiting line was full");
}

}  // namespace VornExtensions::ConfigGUI::Networking
