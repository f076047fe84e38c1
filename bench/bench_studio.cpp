// The studio under load and a fault, on loopback only: two instances on one PostgreSQL (started
// here in a temp folder, as the studio's tests start theirs), 50 clients sending 2,000 play events
// each in batches of 50, spread over the two like a load balancer that retries on the other
// instance; half way through one instance is killed. Every event must be stored exactly once.
// Beside it, the same clients against a bare cpp-httplib handler that only answers 200.
// Prints "figure NAME VALUE" lines for bench/report.py.
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <latch>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "apps/stackfold-studio/PostgresDatabase.h"
#include "tests/apps/stackfold-studio/StudioPostgres.h"

namespace {

// Measures event delivery by running the same client load twice: first against a bare server
// inside this process, then against two child processes sharing one database. Load starts the
// clients, lets them connect, times them and merges their results into a Run, and its callback
// kills one child part-way through the second run. Afterwards main counts the rows in the database
// and compares them with the number sent. That comparison decides both the last printed figure and
// the exit code.
constexpr int Clients = 50;
constexpr int EventsPerClient = 2000;
// Must divide EventsPerClient exactly: 2000 / 50 gives 40 batches per client. With a remainder,
// the integer divisions in Load would send fewer events than main expects to find stored.
constexpr int BatchSize = 50;
constexpr const char* Game = "bench-game";

using Clock = std::chrono::steady_clock;

// The pid is kept so that main can signal and reap the child; the port is the one the child
// printed, because it is started with port 0.
struct Instance {
    pid_t pid = 0;
    int port = 0;
};

// Starts `stackfold-studio` and reads the port it serves on.
Instance StartStudio(const std::filesystem::path& binary, const std::filesystem::path& folder,
                     const std::string& database, const std::string& name) {
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        // Named strings, because execl receives only their c_str() pointers and they must still be
        // alive at that call.
        const std::string data = (folder / name).string();
        const std::string games = (folder / "games.json").string();
        const std::string token = (folder / "token").string();
        ::execl(binary.c_str(), binary.c_str(), "--port", "0", "--data", data.c_str(), "--database",
                database.c_str(), "--games", games.c_str(), "--token-file", token.c_str(), "--rate",
                "1000000", "--threads", "64", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    // One read may return only part of a line, so the text accumulates until a newline follows
    // "port ". Without that check, "port 80" could be parsed before the rest of "port 8080"
    // arrived. The parent has already closed its write end, so a child that exits early gives end
    // of file here instead of a read that blocks forever.
    std::string seen;
    char buffer[256];
    for (;;) {
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n <= 0) throw std::runtime_error("the studio did not start");
        seen.append(buffer, static_cast<size_t>(n));
        if (auto at = seen.find("port ");
            at != std::string::npos && seen.find('\n', at) != std::string::npos) {
            ::close(out[0]);
            return {pid, std::stoi(seen.substr(at + 5))};
        }
    }
}

// Ids depend only on client and batch number: client 3, batch 2 covers n = 100 to 149, giving
// c3-e100 to c3-e149. No two batches share an id, so the distinct count in main can tell a
// repeated event from a new one.
std::string BatchBody(int client, int batch) {
    nlohmann::json events = nlohmann::json::array();
    // Wall-clock seconds since the epoch, read once and shared by the whole batch; the steady
    // Clock has no relation to calendar time.
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    for (int i = 0; i < BatchSize; ++i) {
        const int n = batch * BatchSize + i;
        events.push_back({{"id", "c" + std::to_string(client) + "-e" + std::to_string(n)},
                          {"install", "install-" + std::to_string(client)},
                          {"session", "session-" + std::to_string(client)},
                          {"build", "bench"},
                          {"kind", n % 2 ? "LevelCompleted" : "LevelStarted"},
                          {"level", n % 40},
                          {"at", now}});
    }
    return nlohmann::json{{"game", Game}, {"events", events}}.dump();
}

// Holds one latency per delivered batch; failed attempts add to retries only.
struct Run {
    double seconds = 0;
    std::vector<double> latenciesMs;
    long retries = 0;
};

// The clients, each sending its batches to the ports in turn; a failed batch goes to the next port.
Run Load(const std::vector<int>& ports, const std::function<void()>& halfway) {
    Run run;
    std::mutex lock;
    // Counts delivered batches, not events: total is 50 * 2000 / 50 = 2000, so the half-way point
    // is batch 1000.
    std::atomic<int> sent{0};
    std::atomic<bool> halfDone{false};
    const int total = Clients * EventsPerClient / BatchSize;
    // Every client connects before the clock starts: the library's listen queue is short, and a
    // burst of 50 first connections measures the kernel's SYN retry, not the service.
    std::latch connected(Clients + 1);
    Clock::time_point start;
    std::vector<std::thread> clients;
    for (int c = 0; c < Clients; ++c) {
        clients.emplace_back([&, c] {
            // Each thread owns one connection per port, so no client object is shared between
            // threads.
            std::vector<std::unique_ptr<httplib::Client>> links;
            for (int port : ports) {
                links.push_back(std::make_unique<httplib::Client>("127.0.0.1", port));
                links.back()->set_connection_timeout(2, 0);
                links.back()->set_read_timeout(10, 0);
                links.back()->set_keep_alive(true);
                links.back()->set_tcp_nodelay(true);
            }
            // Only opens the kept-alive connection; the reply is ignored.
            for (auto& link : links) link->Get("/api/health");
            connected.arrive_and_wait();
            std::vector<double> mine;
            long retried = 0;
            // With two ports, even-numbered clients start on the first and odd-numbered ones on
            // the second, 25 each.
            size_t next = static_cast<size_t>(c) % links.size();
            for (int b = 0; b < EventsPerClient / BatchSize; ++b) {
                // Built once, outside the retry loop, so a resent batch carries the same event
                // ids. A batch that was stored but whose reply was lost can then be recognised as
                // a repeat.
                const std::string body = BatchBody(c, b);
                for (int attempt = 0;; ++attempt) {
                    // Restarted for each attempt, so the recorded latency leaves out the time
                    // spent on earlier failures of the same batch.
                    const auto begin = Clock::now();
                    auto reply = links[next]->Post("/api/events", body, "application/json");
                    const bool ok = reply && reply->status == 200;
                    // Moves on after success and failure alike: this alternates the ports between
                    // batches and also sends a retry to the other one. With a single port it stays
                    // at 0.
                    next = (next + 1) % links.size();
                    if (ok) {
                        mine.push_back(
                            std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
                        break;
                    }
                    ++retried;
                    // Attempts count from 0, so the 52nd failure of one batch is the one that
                    // throws.
                    if (attempt > 50) throw std::runtime_error("a batch could not be delivered");
                }
                // The atomic increment gives each delivery its own number, so one thread alone
                // sees total / 2. The callback runs on that client's thread while the others keep
                // sending; an empty callback, as in the yardstick run, is skipped.
                if (++sent == total / 2 && !halfDone.exchange(true) && halfway) halfway();
            }
            // Results are merged once per thread at the end, so the clients do not contend for
            // this lock between requests.
            std::lock_guard guard(lock);
            run.latenciesMs.insert(run.latenciesMs.end(), mine.begin(), mine.end());
            run.retries += retried;
        });
    }
    // This thread is the extra party in the latch's Clients + 1; it passes only when every client
    // has made its first requests.
    connected.arrive_and_wait();
    start = Clock::now();
    for (auto& t : clients) t.join();
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return run;
}

// Takes a copy, so sorting leaves the caller's list alone. The index is rounded down: for 2000
// values, 1999 * 0.99 = 1979.01 picks element 1979. An empty list gives 0.
double P99(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[static_cast<size_t>(static_cast<double>(values.size() - 1) * 0.99)];
}

}  // namespace

int main(int, char** argv) {
    ::signal(SIGPIPE, SIG_IGN);
    const std::filesystem::path binary = std::filesystem::path(argv[0]).parent_path() / "stackfold-studio";
    auto database = Studio::Testing::StudioPostgres::FreshDatabase();
    if (!database) {
        std::printf("note bench_studio: %s\n", Studio::Testing::StudioPostgres::SkipReason().c_str());
        // Having no database counts as a skip, not a failure, hence exit code 0.
        return 0;
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("stackfold_bench_studio_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Both files must be written before StartStudio, which passes their paths on the command line.
    // The key is the same Game that BatchBody puts in each request.
    std::ofstream(folder / "games.json") << "{\"" << Game << "\": \"Bench\"}";
    std::ofstream(folder / "token") << "bench-token-0123456789abcdef\n";
    std::filesystem::permissions(folder / "token", std::filesystem::perms::owner_read);

    // The yardstick: the same clients against a handler that only answers.
    httplib::Server bare;
    // Matches the 64 threads given to the studio. A worker stays with its kept-alive connection,
    // so fewer than 50 would leave some clients waiting for a thread.
    bare.new_task_queue = [] { return new httplib::ThreadPool(64); };
    // A client sends 1 health request and 40 batches over its connection, 41 in all, so this limit
    // does not close it mid-run.
    bare.set_keep_alive_max_count(1000);
    bare.set_tcp_nodelay(true);
    bare.Post("/api/events", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("{}", "application/json");
    });
    bare.Get("/api/health", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("{}", "application/json");
    });
    // Bound here rather than in the thread, so the port is known before Load needs it.
    const int barePort = bare.bind_to_any_port("127.0.0.1");
    std::thread bareThread([&] { bare.listen_after_bind(); });
    const Run yardstick = Load({barePort}, {});
    bare.stop();
    bareThread.join();

    // Started only after the bare server has stopped, so the two measurements do not compete for
    // the processor. Each instance gets its own data folder but the same database.
    Instance first = StartStudio(binary, folder, *database, "one");
    Instance second = StartStudio(binary, folder, *database, "two");
    const Run loaded = Load({first.port, second.port}, [&] {
        ::kill(first.pid, SIGKILL);  // half way: one instance dies without a word
    });
    ::waitpid(first.pid, nullptr, 0);

    long long stored = 0, distinct = 0;
    // A separate connection, so the count does not depend on what either instance reports. Lost
    // events lower both numbers; a batch stored twice would show as 100050 stored but 100000
    // distinct.
    Studio::PostgresDatabase check(*database, 1);
    check.Transaction([&](Studio::SqlSession& session) {
        auto rows = session.Exec("SELECT COUNT(*), COUNT(DISTINCT event_id) FROM events");
        stored = Studio::AsInt(rows[0][0]);
        distinct = Studio::AsInt(rows[0][1]);
    });
    ::kill(second.pid, SIGTERM);
    ::waitpid(second.pid, nullptr, 0);
    // Comes after the second instance has been reaped, so that instance still has its database
    // while it shuts down.
    Studio::Testing::StudioPostgres::Stop();
    std::filesystem::remove_all(folder);

    const long long expected = static_cast<long long>(Clients) * EventsPerClient;
    std::printf(
        "note bench_studio: %lld of %lld events stored, %lld distinct, %ld batches retried after the "
        "kill%s\n",
        stored, expected, distinct, loaded.retries,
        stored == expected && distinct == expected ? "" : ": WRONG");
    std::printf("figure studio_events_per_second %.0f\n", static_cast<double>(expected) / loaded.seconds);
    std::printf("figure studio_batch_p99_ms %.2f\n", P99(loaded.latenciesMs));
    std::printf("figure bare_events_per_second %.0f\n", static_cast<double>(expected) / yardstick.seconds);
    std::printf("figure bare_batch_p99_ms %.2f\n", P99(yardstick.latenciesMs));
    std::printf("figure studio_events_stored_exactly_once %d\n",
                stored == expected && distinct == expected ? 1 : 0);
    // A wrong count also fails the process, so a calling script can notice it without reading the
    // output.
    return stored == expected && distinct == expected ? 0 : 1;
}
