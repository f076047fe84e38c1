// Routes, the login and the throttle. Handlers answer JSON under /api/ and HTML elsewhere; a refused
// body is answered with its reason and stored nowhere.
#include "apps/stackfold-studio/StudioServer.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "apps/stackfold-studio/Dashboard.h"
#include "apps/stackfold-studio/Ingest.h"

namespace Studio {

namespace {

constexpr const char* CookieName = "studio_session";
// 43200 seconds. The stored session and the cookie's Max-Age both use it, so they run out
// together.
constexpr std::int64_t SessionSeconds = 12 * 3600;

// Wall-clock seconds since the Unix epoch, fit for storing and for comparing between restarts and
// instances.
std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Seconds on the steady clock, for the rate limiter: only differences mean anything, and setting
// the system clock does not disturb them. Not to be mixed with Now.
double NowPrecise() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Json(httplib::Response& response, int status, const nlohmann::json& body) {
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

void Html(httplib::Response& response, int status, const std::string& body) {
    response.status = status;
    response.set_header("Cache-Control", "no-store");
    // The policy blocks scripts, images and outside styles, and forms may post only to this
    // origin. A page that needs more has to widen it here.
    response.set_header("Content-Security-Policy",
                        "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'");
    response.set_header("X-Frame-Options", "DENY");
    response.set_content(body, "text/html; charset=utf-8");
}

// In "a=1; studio_session=x" the second pair loses its leading space before the comparison.
// Matching the name together with "=" keeps a longer cookie name from passing, and the first match
// wins.
std::string CookieValue(const httplib::Request& request, const std::string& name) {
    const std::string cookies = request.get_header_value("Cookie");
    size_t at = 0;
    while (at < cookies.size()) {
        size_t end = cookies.find(';', at);
        if (end == std::string::npos) end = cookies.size();
        std::string pair = cookies.substr(at, end - at);
        pair.erase(0, pair.find_first_not_of(' '));
        if (pair.rfind(name + "=", 0) == 0) return pair.substr(name.size() + 1);
        at = end + 1;
    }
    return {};
}

std::int64_t NumberParam(const httplib::Request& request, const char* name) {
    const std::string text = request.get_param_value(name);
    // Missing, negative or non-numeric input counts as 0. At most nine digits get through, so
    // stoll cannot throw.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stoll(text);
}

}  // namespace

bool SameSecret(const std::string& given, const std::string& expected) {
    // Every byte of the expected text is compared, whatever the given one holds.
    unsigned char difference = given.size() == expected.size() ? 0 : 1;
    // There is no early exit: differences pile up in one byte. For "abd" against "abc" the last
    // byte gives 0x64 ^ 0x63 = 7. "abcx" matches on all three bytes but started at 1 for its
    // length, so it fails too. An empty expected text matches nothing.
    for (size_t i = 0; i < expected.size(); ++i) {
        const unsigned char g = i < given.size() ? static_cast<unsigned char>(given[i]) : 0;
        difference |= static_cast<unsigned char>(g ^ static_cast<unsigned char>(expected[i]));
    }
    return difference == 0 && !expected.empty();
}

// The result has twice as many characters as `bytes`: the byte 0xAF becomes "af". A short read
// throws instead of yielding a weaker value.
std::string RandomHex(size_t bytes) {
    std::ifstream random("/dev/urandom", std::ios::binary);
    std::string raw(bytes, '\0');
    random.read(raw.data(), static_cast<std::streamsize>(bytes));
    if (!random) throw std::runtime_error("no random bytes from /dev/urandom");
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char c : raw) {
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}

// The limiter is built from `options`, not from the moved-from parameter, so `options` must stay
// declared before `limiter` in the class.
StudioServer::StudioServer(StudioOptions opts, std::shared_ptr<StudioStore> st)
    : options(std::move(opts)),
      store(std::move(st)),
      limiter(options.requestsPerSecond, options.requestBurst),
      http(std::make_unique<httplib::Server>()) {
    if (options.token.empty()) throw std::runtime_error("the dashboard needs a token");
    for (const auto& [guid, name] : options.games) guids.insert(guid);
    botWinRates = LoadBotWinRates(options.botReport);
    // At least one thread, since a pool of none would never serve a request. The server owns the
    // pool this factory returns.
    const int threads = std::max(options.threads, 1);
    http->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    // Larger bodies are read and refused with a reason by the handlers; far larger ones by the server.
    http->set_payload_max_length(4 * 1024 * 1024);
    // Seconds, then microseconds: a client that stalls gives its request thread back after ten
    // seconds.
    http->set_read_timeout(10, 0);
    // A connection kept alive holds one request thread (a load balancer keeps a few per instance):
    // it is not closed every few requests, which would make each client connect again.
    http->set_keep_alive_max_count(1000);
    http->set_tcp_nodelay(true);  // an answer goes at once, not after the client's delayed ACK
    http->set_write_timeout(10, 0);
    Routes();
}

StudioServer::~StudioServer() {
    // Stop comes before the join, or the join could wait up to an hour for the retention thread's
    // next wake. The thread is not joinable when Run was never called.
    Stop();
    if (retention.joinable()) retention.join();
}

std::string StudioServer::ClientOf(const httplib::Request& request) const {
    if (options.trustForwardedFor) {
        const std::string forwarded = request.get_header_value("X-Forwarded-For");
        if (!forwarded.empty()) {
            // "a, b" gives "b", the entry added by the nearest proxy; what stands before it came
            // in with the request. The option therefore presumes a balancer that appends its own
            // entry.
            std::string last =
                forwarded.substr(forwarded.rfind(',') == std::string::npos ? 0 : forwarded.rfind(',') + 1);
            last.erase(0, last.find_first_not_of(' '));
            return last;
        }
    }
    return request.remote_addr;
}

// True means the 429 is already written, so the handler must return at once.
bool StudioServer::Throttled(const httplib::Request& request, httplib::Response& response) {
    if (limiter.Allow(ClientOf(request), NowPrecise())) return false;
    response.set_header("Retry-After", "1");
    Json(response, 429, {{"error", "too many requests from this client: slow down"}});
    return true;
}

bool StudioServer::Authorized(const httplib::Request& request) {
    const std::string session = CookieValue(request, CookieName);
    // 64 is the length of RandomHex(32), as issued at login. Anything else, a missing cookie
    // included, is turned away without a database query; the two sizes must change together.
    if (session.size() != 64) return false;
    return store->SessionValid(session, Now());
}

void StudioServer::Routes() {
    http->set_exception_handler(
        [](const httplib::Request&, httplib::Response& response, std::exception_ptr error) {
            // The detail goes to stderr only, while the client gets a fixed text. Store calls in
            // the handlers can therefore simply throw.
            std::string what = "unknown error";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            std::fprintf(stderr, "studio: request failed: %s\n", what.c_str());
            Json(response, 503, {{"error", "the studio could not store or read this now; try again"}});
        });
    http->set_error_handler([](const httplib::Request&, httplib::Response& response) {
        // Refusals written by the handlers already have a body and keep it; only errors raised by
        // the server itself get a text here.
        if (response.body.empty()) {
            const char* reason = response.status == 413   ? "the body is too large"
                                 : response.status == 404 ? "no such page"
                                                          : "bad request";
            Json(response, response.status, {{"error", reason}});
        }
    });

    // The game's page posts from its own origin: the API (which takes no cookie) answers any origin.
    http->set_post_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        // This runs after the handlers and so covers refusals and the preflight answer too;
        // without it the game's page could not read why a body was refused.
        if (request.path.rfind("/api/", 0) == 0) response.set_header("Access-Control-Allow-Origin", "*");
    });
    // Browsers ask this before posting JSON across origins; they may keep the answer for 86400
    // seconds, one day.
    http->Options(R"(/api/.*)", [](const httplib::Request&, httplib::Response& response) {
        response.status = 204;
        response.set_header("Access-Control-Allow-Methods", "POST");
        response.set_header("Access-Control-Allow-Headers", "Content-Type");
        response.set_header("Access-Control-Max-Age", "86400");
    });

    http->Post("/api/ClientCommunicationApi",
               [this](const httplib::Request& request, httplib::Response& response) {
                   // The throttle comes before the parsing, so a client over its limit costs
                   // little work.
                   if (Throttled(request, response)) return;
                   auto read = ReadLogBody(request.body, guids, Now());
                   if (auto* refusal = std::get_if<Refusal>(&read))
                       return Json(response, refusal->status, {{"error", refusal->reason}});
                   store->StoreLog(std::get<LogRecord>(read));
                   Json(response, 200, {{"stored", 1}});
               });

    http->Post("/api/events", [this](const httplib::Request& request, httplib::Response& response) {
        if (Throttled(request, response)) return;
        auto read = ReadEventBatch(request.body, guids, Now());
        if (auto* refusal = std::get_if<Refusal>(&read))
            return Json(response, refusal->status, {{"error", refusal->reason}});
        const EventBatch& batch = std::get<EventBatch>(read);
        const std::int64_t stored = store->StoreEvents(batch.events);
        // The count is booked to the install of the first event, so the batch must hold at least
        // one.
        if (batch.dropped > 0 && !batch.events.empty())
            store->NoteDropped(batch.events.front().install, batch.dropped);
        // With 10 events in the batch and 7 newly stored, the answer reports 3 duplicates.
        Json(response, 200,
             {{"stored", stored}, {"duplicates", static_cast<std::int64_t>(batch.events.size()) - stored}});
    });

    // Touches neither the store nor the limiter: it tells that the process answers, not that the
    // database does.
    http->Get("/api/health", [](const httplib::Request&, httplib::Response& response) {
        Json(response, 200, {{"ok", true}});
    });

    http->Get("/login", [](const httplib::Request&, httplib::Response& response) {
        Html(response, 200, LoginPage(""));
    });
    http->Post("/login", [this](const httplib::Request& request, httplib::Response& response) {
        if (Throttled(request, response)) return;
        if (!SameSecret(request.get_param_value("token"), options.token))
            return Html(response, 401, LoginPage("That token is not the studio's."));
        const std::string session = RandomHex(32);
        // The session is stored before the cookie is set; if the store throws, the client gets a
        // 503 and no cookie.
        store->CreateSession(session, Now() + SessionSeconds);
        response.set_header("Set-Cookie", std::string(CookieName) + "=" + session + "; Path=/; Max-Age=" +
                                              std::to_string(SessionSeconds) + "; HttpOnly; SameSite=Strict" +
                                              (options.secureCookie ? "; Secure" : ""));
        // 303 makes the browser follow with a GET, so reloading the page does not post the token
        // again.
        response.set_redirect("/logs", 303);
    });
    http->Post("/logout", [this](const httplib::Request& request, httplib::Response& response) {
        const std::string session = CookieValue(request, CookieName);
        // Deleting the row ends the session on the server as well, so a copy of the cookie stops
        // working. The cleared cookie needs the same Path to replace the old one.
        if (!session.empty()) store->DeleteSession(session);
        response.set_header("Set-Cookie",
                            std::string(CookieName) + "=; Path=/; Max-Age=0; HttpOnly; SameSite=Strict");
        response.set_redirect("/login", 303);
    });

    // The pages: without a valid session, the login.
    auto page = [this](auto render) {
        // `render` is captured by value, because these handlers run long after Routes has
        // returned; a renderer must not hold references to locals of Routes.
        return [this, render](const httplib::Request& request, httplib::Response& response) {
            // Checked before any page query. A new dashboard page must be registered through
            // `page` to get this check.
            if (!Authorized(request)) return response.set_redirect("/login", 303);
            PageFrame frame{store->SizeBytes(),
                            store->Dialect() == SqlDialect::Postgres ? "PostgreSQL" : "SQLite",
                            options.retentionDays};
            Html(response, 200, render(request, frame));
        };
    };
    http->Get("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("/logs", 303);
    });
    http->Get("/logs", page([this](const httplib::Request& request, const PageFrame& frame) {
                  LogFilter filter;
                  filter.game = request.get_param_value("game");
                  filter.logType = request.get_param_value("type");
                  filter.device = request.get_param_value("device");
                  filter.text = request.get_param_value("q");
                  // Pages count from 0: with a limit of 50, page=2 would skip 100 logs.
                  filter.offset = NumberParam(request, "page") * filter.limit;
                  auto [logs, total] = store->FindLogs(filter);
                  return LogsPage(frame, filter, logs, total, store->LogTypes(), options.games);
              }));
    // The bot's win rates were loaded in the constructor, so a new report shows only after a
    // restart.
    http->Get("/levels", page([this](const httplib::Request&, const PageFrame& frame) {
                  return LevelsPage(frame, store->Levels(), botWinRates);
              }));
    http->Get("/players", page([this](const httplib::Request&, const PageFrame& frame) {
                  return PlayersPage(frame, store->Cohorts(), store->DroppedByClients());
              }));
}

// Must succeed before Run, which listens on the socket bound here. With port 0 the system picks
// one, and Port then returns the real number.
bool StudioServer::Bind() {
    if (options.port == 0) {
        port = http->bind_to_any_port(options.host.c_str());
        return port > 0;
    }
    port = options.port;
    return http->bind_to_port(options.host.c_str(), options.port);
}

RetentionResult StudioServer::ApplyRetention() {
    const std::int64_t now = Now();
    // 90 days is 7776000 seconds. The cast comes before the multiplication because 36500 days, the
    // most the command line accepts, is 3153600000 seconds, too many for a 32-bit int.
    return store->DeleteOlderThan(now - static_cast<std::int64_t>(options.retentionDays) * 86400, now);
}

// Blocks until Stop. The first retention pass runs at once on its own thread, so a long deletion
// does not delay serving.
void StudioServer::Run() {
    retention = std::thread([this] {
        std::unique_lock guard(retentionLock);
        while (!stopping) {
            // The lock is let go during the deletion, so Stop need not wait for the database to
            // set its flag.
            guard.unlock();
            try {
                const RetentionResult deleted = ApplyRetention();
                if (deleted.logsDeleted || deleted.eventsDeleted)
                    std::fprintf(stderr, "studio: retention deleted %lld logs and %lld events\n",
                                 static_cast<long long>(deleted.logsDeleted),
                                 static_cast<long long>(deleted.eventsDeleted));
            } catch (const std::exception& e) {
                // An exception leaving the thread would end the process; it is logged instead and
                // the next pass tries again.
                std::fprintf(stderr, "studio: retention failed: %s\n", e.what());
            }
            guard.lock();
            // The predicate is tested before sleeping, so a Stop that came during the deletion is
            // noticed at once, and a spurious wake does not start an early pass.
            retentionWake.wait_for(guard, std::chrono::hours(1), [this] { return stopping; });
        }
    });
    http->listen_after_bind();
}

void StudioServer::Stop() {
    {
        // Setting the flag under the lock keeps the wake from falling between the thread's test of
        // it and its sleep, where it would be lost. Joining is left to the destructor, which calls
        // Stop again without harm.
        std::lock_guard guard(retentionLock);
        stopping = true;
    }
    retentionWake.notify_all();
    http->stop();
}

}  // namespace Studio
