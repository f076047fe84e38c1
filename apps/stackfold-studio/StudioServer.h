// The studio's HTTP service: the game's log upload and play-data ingest under /api/, and the
// dashboard behind a token login. Sessions live in the database, so instances keep no state of
// their own beyond each one's rate limit.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "apps/stackfold-studio/RateLimiter.h"
#include "apps/stackfold-studio/StudioStore.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace Studio {

struct StudioOptions {
    std::string host = "127.0.0.1";
    int port = 8095;                           // 0: any free port (see StudioServer::Port)
    std::map<std::string, std::string> games;  // registered GUID -> name
    std::filesystem::path botReport;           // the level report with the bot's win rates, if any
    std::string token;                         // the dashboard's; a secret, never logged or shown
    int retentionDays = 90;
    double requestsPerSecond = 20;  // per client, on /api/ and the login
    double requestBurst = 200;
    bool trustForwardedFor = false;  // behind a load balancer: the client is the last X-Forwarded-For entry
    bool secureCookie = false;       // served over HTTPS (by the load balancer): the cookie says Secure
    int threads = 8;
};

class StudioServer {
public:
    StudioServer(StudioOptions options, std::shared_ptr<StudioStore> store);
    ~StudioServer();

    // Binds the address; false when it cannot. Then Run serves until Stop.
    bool Bind();
    void Run();
    void Stop();
    int Port() const { return port; }

    // Deletes what is older than the retention period; also run at start and hourly by Run.
    RetentionResult ApplyRetention();

private:
    void Routes();
    bool Authorized(const httplib::Request& request);
    bool Throttled(const httplib::Request& request, httplib::Response& response);
    std::string ClientOf(const httplib::Request& request) const;

    StudioOptions options;
    std::shared_ptr<StudioStore> store;
    std::set<std::string> guids;
    std::map<std::int64_t, double> botWinRates;
    RateLimiter limiter;
    std::unique_ptr<httplib::Server> http;
    int port = 0;
    std::mutex retentionLock;
    std::condition_variable retentionWake;
    bool stopping = false;
    std::thread retention;
};

// A token compared in time that depends only on the lengths, never on where the texts differ.
bool SameSecret(const std::string& given, const std::string& expected);
// 32 random bytes from the system's source, as hex.
std::string RandomHex(size_t bytes);

}  // namespace Studio
