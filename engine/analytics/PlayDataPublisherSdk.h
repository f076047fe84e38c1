// The publisher SDK's real back end: every report becomes a play event (a random event id, the
// random install id kept in the player prefs, a session id per run, the build and the level; nothing
// personal), waits in a bounded queue file in the data folder, and goes in batches to the studio's
// POST /api/events through the engine's HTTP client (curl on a worker thread on the desktop, fetch
// in the browser), so no frame ever waits. A batch leaves the queue only when the studio took it;
// failures back off, doubling up to five minutes. The studio stores an event id once, so a batch
// sent again after a lost answer counts once.
// The player's "Share play data" switch is the "SharePlayData" player pref (its default from the
// settings asset): switched off, nothing is queued and what waits is deleted.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/analytics/PlayDataQueue.h"
#include "engine/analytics/PublisherSdk.h"
#include "engine/http/HttpClient.h"

namespace Engine {

// The configuration asset "PlayDataSettings" (assets/PlayDataSettings.json).
struct PlayDataSettings {
    static constexpr const char* RESOURCE = "PlayDataSettings";

    bool ShareByDefault = true;  // the switch's position until the player moves it
    std::string ServerAddress;   // the studio; "/api/events" is appended
    std::string GameGUID;        // this game's GUID registered on the studio
    int QueueCapacity = 2000;
    int BatchSize = 50;
    float SendIntervalSeconds = 10.0f;

    // Nothing when the asset is missing; throws std::runtime_error naming the file when it is unusable.
    static std::optional<PlayDataSettings> Load();
};

struct PlayDataOptions {
    PlayDataSettings settings;
    std::filesystem::path queueFile;  // "play_data_queue.jsonl" in the data folder
    std::string build;
    float initializationDelaySeconds = 0.0f;
    HttpClientOptions http = DefaultHttpOptions();

    static HttpClientOptions DefaultHttpOptions();
};

class PlayDataPublisherSdk : public MemoryPublisherSdk {
public:
    static constexpr const char* SharePref = "SharePlayData";
    static constexpr const char* InstallPref = "PlayDataInstallId";
    static constexpr float MaxRetrySeconds = 300.0f;

    explicit PlayDataPublisherSdk(PlayDataOptions options);
    ~PlayDataPublisherSdk() override;

    // The player's switch; read at every report and every send.
    static bool SharingOn(bool shareByDefault);
    static void SetSharing(bool on);
    bool Sharing() const { return SharingOn(options.settings.ShareByDefault); }

    // Starts sending the oldest batch now unless one is on its way (the timer calls it too).
    void SendNow();
    // How long the next attempt waits after the failures so far.
    float RetryDelaySeconds() const;

    const PlayDataQueue& Queue() const { return queue; }
    const std::string& InstallId() const { return installId; }
    const std::string& SessionId() const { return sessionId; }
    int ConsecutiveFailures() const { return failures; }
    bool Sending() const { return inFlight > 0; }
    std::uint64_t RefusedEvents() const { return refused; }

    void NoteMovesLeft(int moves) override { movesLeft = moves; }

protected:
    void Record(PublisherReport report) override;
    std::string NextId() override;

private:
    void Schedule(float seconds);
    void OnAnswer(size_t count, const HttpResponse& response);

    PlayDataOptions options;
    PlayDataQueue queue;
    std::string installId;
    std::string sessionId;
    std::optional<std::int64_t> level;      // of the level played last
    std::optional<std::int64_t> movesLeft;  // for the level's end reported next
    size_t inFlight = 0;
    int failures = 0;
    std::uint64_t refused = 0;
    bool reportedRefusal = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);  // delayed calls and answers may outlive us
    std::unique_ptr<HttpClient> client;
};

// 16 random bytes as hex, from the platform's random source.
std::string RandomHexId();

}  // namespace Engine
