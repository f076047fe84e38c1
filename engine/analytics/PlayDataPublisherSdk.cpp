// Turning reports into queued play events and sending them.
#include "engine/analytics/PlayDataPublisherSdk.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <random>
#include <utility>

#include "engine/core/PlayerPrefs.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace Engine {

namespace {

// Turns reports into JSON events at the back of a persistent queue and posts them in batches from
// its front. Record fills the queue; SendNow copies the oldest events into one request, and they
// stay queued until OnAnswer has judged the status. Timing runs on delayed calls of the current
// World: a tick that leaves nothing in flight schedules the next tick, otherwise the answer does.
// The callbacks share the alive flag, which tells them whether the object still exists.
std::int64_t SecondsSince1970() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool HttpAddress(const std::string& address) {
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

}  // namespace

// Each of the four 32-bit words gives eight hex digits, lowest four bits first, so the id has 32
// characters. A word 0x1234abcd becomes "dcba4321".
std::string RandomHexId() {
    static std::random_device source;
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t word = source();
        for (int b = 0; b < 8; ++b) id += hex[(word >> (b * 4)) & 15];
    }
    return id;
}

// A key absent from the JSON keeps the default of the struct; a key of the wrong type makes
// value() throw, and the error is passed on with the file's path in front.
std::optional<PlayDataSettings> PlayDataSettings::Load() {
    if (!Resources::Exists(RESOURCE)) return std::nullopt;
    const nlohmann::json json = Resources::LoadJson(RESOURCE);
    const std::string where = Resources::PathOf(RESOURCE).string();
    if (!json.is_object()) throw std::runtime_error(where + ": want a JSON object");
    PlayDataSettings s;
    try {
        s.ShareByDefault = json.value("ShareByDefault", s.ShareByDefault);
        s.ServerAddress = json.value("ServerAddress", s.ServerAddress);
        s.GameGUID = json.value("GameGUID", s.GameGUID);
        s.QueueCapacity = json.value("QueueCapacity", s.QueueCapacity);
        s.BatchSize = json.value("BatchSize", s.BatchSize);
        s.SendIntervalSeconds = json.value("SendIntervalSeconds", s.SendIntervalSeconds);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(where + ": " + e.what());
    }
    // The negated comparison also refuses NaN, which a plain "<= 0" would let through.
    if (s.QueueCapacity < 1 || s.BatchSize < 1 || s.BatchSize > 500 || !(s.SendIntervalSeconds > 0.0f))
        throw std::runtime_error(
            where + ": QueueCapacity at least 1, BatchSize 1 to 500, SendIntervalSeconds above 0");
    return s;
}

HttpClientOptions PlayDataOptions::DefaultHttpOptions() {
    HttpClientOptions http;
    http.connectTimeout = std::chrono::seconds(5);
    http.transferTimeout = std::chrono::seconds(15);
    http.maxInFlight = 1;
    http.maxWaiting = 4;
    // OnAnswer reads only the status and at most 200 characters of the body, so a small limit is
    // enough.
    http.maxResponseBytes = 4 * 1024;
    http.shutdownGrace = std::chrono::milliseconds(200);  // a scene change or quit waits no longer
    return http;
}

bool PlayDataPublisherSdk::SharingOn(bool shareByDefault) {
    return PlayerPrefs::GetInt(SharePref, shareByDefault ? 1 : 0) != 0;
}

// Switching off does not touch the queue here: Record stops adding at once, and the next SendNow
// deletes what waits.
void PlayDataPublisherSdk::SetSharing(bool on) {
    PlayerPrefs::SetInt(SharePref, on ? 1 : 0);
    PlayerPrefs::Save();
}

// Members are built in the order the class declares them, so options is complete before queue and
// client read it. They must read the member, because the parameter opts has been moved from. The
// base starts uninitialised, and the delayed call below finishes that.
PlayDataPublisherSdk::PlayDataPublisherSdk(PlayDataOptions opts)
    : MemoryPublisherSdk(false),
      options(std::move(opts)),
      queue(options.queueFile, static_cast<size_t>(options.settings.QueueCapacity)),
      sessionId(RandomHexId()),
      client(std::make_unique<HttpClient>(options.http)) {
    // Made on the first run and saved, so later runs report under the same install id; the session
    // id is new for each object.
    installId = PlayerPrefs::GetString(InstallPref);
    if (installId.empty()) {
        installId = RandomHexId();
        PlayerPrefs::SetString(InstallPref, installId);
        PlayerPrefs::Save();
    }
    World::Current().DelayedCall(
        options.initializationDelaySeconds,
        [this, life = alive] {
            if (*life) FinishInitialization();
        },
        true);
    // What an earlier run left goes soon after the start.
    Schedule(std::min(1.0f, options.settings.SendIntervalSeconds));
}

// The flag is cleared before the client is destroyed, so an answer or delayed call that still
// fires returns without touching the object.
PlayDataPublisherSdk::~PlayDataPublisherSdk() {
    *alive = false;
    client.reset();  // waits briefly for a batch on its way; the queue keeps what was not confirmed
}

std::string PlayDataPublisherSdk::NextId() {
    return RandomHexId();
}

void PlayDataPublisherSdk::Record(PublisherReport report) {
    if (!Sharing()) return;
    // Parsing without exceptions yields a discarded value for bad text, which is not an object, so
    // such a report is dropped silently.
    nlohmann::json fields = nlohmann::json::parse(report.json, nullptr, false);
    if (!fields.is_object()) return;
    // The level is remembered here and stamped on later reports too; until the first LevelStarted
    // it is sent as null.
    if (report.kind == "LevelStarted" && fields.contains("level") && fields["level"].is_number_integer())
        level = fields["level"].get<std::int64_t>();
    nlohmann::json event = {{"id", report.id},        {"install", installId}, {"session", sessionId},
                            {"build", options.build}, {"kind", report.kind},  {"at", SecondsSince1970()}};
    event["level"] = level ? nlohmann::json(*level) : nlohmann::json(nullptr);
    // exchange empties movesLeft as it is read, so one noted value goes with one level end only.
    // Without a noted value the field is left out.
    if ((report.kind == "LevelCompleted" || report.kind == "LevelFailed") && movesLeft)
        event["movesLeft"] = *std::exchange(movesLeft, std::nullopt);
    for (auto& [name, value] : fields.items())
        if (name != "event" && name != "id" && name != "level") event[name] = value;
    queue.Push(event.dump());
}

// With an interval of 10 seconds, one failure gives 20, two give 40, four give 160, and five would
// give 320 but are held at 300. The exponent stops at 16 to keep the power small during long
// outages. Without failures the interval is returned as configured, without the cap.
float PlayDataPublisherSdk::RetryDelaySeconds() const {
    const float base = options.settings.SendIntervalSeconds;
    if (failures == 0) return base;
    return std::min(MaxRetrySeconds, base * std::pow(2.0f, static_cast<float>(std::min(failures, 16))));
}

void PlayDataPublisherSdk::Schedule(float seconds) {
    World::Current().DelayedCall(
        seconds,
        [this, life = alive] {
            if (!*life) return;
            SendNow();
            // Nothing is in flight when sharing is off, the queue is empty, the settings lack an
            // address or GUID, or the request did not start. No answer will come then, so the tick
            // must renew itself or sending would stop.
            if (!Sending()) Schedule(RetryDelaySeconds());
        },
        true);
}

void PlayDataPublisherSdk::SendNow() {
    if (!Sharing()) {
        // The size check avoids rewriting the file at every tick while sharing stays off.
        if (queue.Size() > 0) queue.Clear();
        return;
    }
    // A batch is taken from the front without being removed, so a second request now would carry
    // the same events again.
    if (inFlight > 0 || queue.Size() == 0) return;
    // Without an http(s) address or a GUID the events are kept and wait in the queue.
    if (!HttpAddress(options.settings.ServerAddress) || options.settings.GameGUID.empty()) return;
    const std::vector<std::string> batch = queue.Oldest(static_cast<size_t>(options.settings.BatchSize));
    // Queued events are already JSON text and are joined as they are; only the GUID needs dump()
    // for quoting and escaping. Two events give {"game":"...","dropped":0,"events":[{...},{...}]}.
    std::string body = "{\"game\":" + nlohmann::json(options.settings.GameGUID).dump() +
                       ",\"dropped\":" + std::to_string(queue.Dropped()) + ",\"events\":[";
    for (size_t i = 0; i < batch.size(); ++i) body += (i ? "," : "") + batch[i];
    body += "]}";
    HttpRequest request;
    request.method = "POST";
    request.url = options.settings.ServerAddress + "/api/events";
    request.headers = {{"Content-Type", "application/json"}};
    request.body = std::move(body);
    const size_t count = batch.size();
    // Raised before Send, so that the count is already right whenever the callback lowers it; a
    // request that does not start takes it back below and counts as a failure.
    ++inFlight;
    const bool started =
        client->Send(std::move(request), [this, life = alive, count](const HttpResponse& response) {
            if (*life) OnAnswer(count, response);
        });
    if (!started) {
        --inFlight;
        ++failures;
    }
}

void PlayDataPublisherSdk::OnAnswer(size_t count, const HttpResponse& response) {
    --inFlight;
    const long status = response.status;
    if (response.Completed() && status >= 200 && status < 300) {
        queue.RemoveOldest(count);
        // Reset before RetryDelaySeconds is called, so the next wait is the plain interval. With
        // batches of 50 and 120 events queued, 70 remain and the next batch follows after 0.5
        // seconds; then 20 remain and the normal interval applies.
        failures = 0;
        // A long queue (after time offline) drains batch after batch.
        Schedule(queue.Size() >= static_cast<size_t>(options.settings.BatchSize) ? 0.5f
                                                                                 : RetryDelaySeconds());
        return;
    }
    // 408 (timeout) and 429 (too many requests) are temporary, so they are retried like server
    // errors.
    if (response.Completed() && status >= 400 && status < 500 && status != 408 && status != 429) {
        // The studio will never take this batch (a GUID it does not know, a body it refuses): it
        // goes, so that the queue does not stop behind it.
        queue.RemoveOldest(count);
        refused += count;
        // Only the first refusal is logged; later ones show in the refused count.
        if (!reportedRefusal) {
            reportedRefusal = true;
            Debug::LogWarning("Play data: the studio refused a batch (" + std::to_string(status) +
                              "): " + response.body.substr(0, 200));
        }
        Schedule(RetryDelaySeconds());
        return;
    }
    // No completed answer, or a status not handled above: the batch stays queued and the wait
    // grows.
    ++failures;
    Schedule(RetryDelaySeconds());
}

}  // namespace Engine
