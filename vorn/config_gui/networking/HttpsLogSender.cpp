// The upload path: settings, address check, request, and the once-only reports.
#include "vorn/config_gui/networking/HttpsLogSender.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
    // When the last "dropped N messages" report went out; none yet when empty.
    std::optional<std::chrono::steady_clock::time_point> lastDropReport;
    // The sender's own reports on their way back through the log capture, which must not upload
    // them: a report about the upload would otherwise fill the very line it reports on.
    std::vector<std::string> ownReportsInCapture;
};

std::function<std::chrono::steady_clock::time_point()>& Clock() {
    static std::function<std::chrono::steady_clock::time_point()> clock = [] {
        return std::chrono::steady_clock::now();
    };
    return clock;
}

SenderState& State() {
    static SenderState state;
    return state;
}

// The sender's reports go to the engine log (and so into the captured log), never to the server.
void Report(const std::string& text) {
    // Without a capture nothing comes back; the few reports kept stay bounded all the same.
    std::vector<std::string>& own = State().ownReportsInCapture;
    if (own.size() >= 16) own.erase(own.begin());
    own.push_back(text);
    Engine::Debug::LogWarning(text);
}

void ReportOnce(bool& reported, const std::string& text) {
    if (reported) return;
    reported = true;
    Report(text);
}

// True, once, for a message that is one of the sender's own reports coming back from the capture.
bool TakeOwnReport(const std::string& message) {
    std::vector<std::string>& own = State().ownReportsInCapture;
    const auto found = std::find(own.begin(), own.end(), message);
    if (found == own.end()) return false;
    own.erase(found);
    return true;
}

// The host of an http(s) address's authority: the bracketed IPv6 literal without its brackets, or
// the text before the port.
std::string HostOf(const std::string& authority) {
    if (authority.front() == '[') {
        const size_t close = authority.find(']');
        return close == std::string::npos ? std::string() : authority.substr(1, close - 1);
    }
    return authority.substr(0, authority.find(':'));
}

// A literal loopback address: 127.0.0.0/8 or ::1 (also as an IPv4-mapped address). Names are not
// looked up; "localhost" is the one name taken, which the transport never sends to a resolver.
bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost") return true;
    unsigned char address[16];
    if (inet_pton(AF_INET, host.c_str(), address) == 1) return address[0] == 127;
    if (inet_pton(AF_INET6, host.c_str(), address) != 1) return false;
    static constexpr unsigned char loopback6[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    static constexpr unsigned char mapped4[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    if (std::equal(address, address + 16, loopback6)) return true;
    return std::equal(address, address + 12, mapped4) && address[12] == 127;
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
    HttpsLogSender::SetClock(nullptr);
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
    return IsLoopbackHost(HostOf(authority));
}

void HttpsLogSender::SetClock(std::function<std::chrono::steady_clock::time_point()> clock) {
    Clock() = clock ? std::move(clock) : [] { return std::chrono::steady_clock::now(); };
}

void HttpsLogSender::SendLogToServer(const AspNetData& aspForm) {
    SenderState& state = State();
    if (TakeOwnReport(aspForm.Message)) return;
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
    // Once the line takes messages again, the count of those lost is told, at most once per
    // interval: the count goes on adding up in between.
    if (state.droppedUnreported == 0) return;
    const auto now = Clock()();
    if (state.lastDropReport && now - *state.lastDropReport < DropReportInterval) return;
    state.lastDropReport = now;
    Report("Log upload dropped " + std::to_string(std::exchange(state.droppedUnreported, 0)) +
           " messages while the waiting line was full");
}

}  // namespace VornExtensions::ConfigGUI::Networking
