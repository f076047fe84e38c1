// Starting and stopping the tests' PostgreSQL.
#include "tests/apps/stackfold-studio/StudioPostgres.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>

#include "apps/stackfold-studio/PostgresDatabase.h"

namespace Studio::Testing {

namespace {

// Runs one private PostgreSQL server per test process and hands each caller its own schema on it.
// FreshDatabase starts the server at its first call through Start, which prepares a folder, runs
// initdb and then pg_ctl; later calls just add a schema. One shared Server object carries the
// state: tried and started decide whether to start, fail or go on, and the folder and user prefix
// set by Start are needed again by StopNow.
const std::filesystem::path Binaries = "/usr/lib/postgresql/15/bin";

struct Server {
    bool started = false;
    // Set before the first step of a start, so a failed start is not repeated: later calls see
    // tried without started and throw.
    bool tried = false;
    std::filesystem::path folder;
    int port = 0;
    std::string asUser;  // "runuser -u postgres -- " when run as root
    // Numbers the schemas t1, t2 and so on; a number is not used twice in one process.
    std::atomic<int> schemas{0};

    ~Server() { StopNow(); }

    // The flag is cleared first, so Stop, the exit handler and the destructor may all call this
    // and only the first call does the work.
    void StopNow() {
        if (!started) return;
        started = false;
        // Fast mode disconnects open sessions instead of waiting for them, and -w waits for the
        // shutdown, so the folder is removed after the server has let go of it.
        const std::string stop = asUser + (Binaries / "pg_ctl").string() + " -D " +
                                 (folder / "data").string() + " -m fast -w stop >/dev/null 2>&1";
        (void)std::system(stop.c_str());
        // With an error code remove_all reports a failure instead of throwing it, which matters
        // because this also runs in a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

Server& TheServer() {
    static Server server;
    return server;
}

// Binding to port 0 makes the kernel pick an unused port, and getsockname reads back which one.
// The socket is closed again so that PostgreSQL can bind the port itself.
int FreePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t size = sizeof address;
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ::close(s);
        throw std::runtime_error("no free port");
    }
    ::close(s);
    return ntohs(address.sin_port);
}

void Run(const std::string& command, const std::string& what) {
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("PostgreSQL for the tests: " + what + " failed");
}

void Start(Server& server) {
    server.tried = true;
    server.folder =
        std::filesystem::temp_directory_path() / ("stackfold_studio_pg_" + std::to_string(::getpid()));
    // initdb refuses a data folder that is not empty, and an earlier process with the same id may
    // have left one.
    std::filesystem::remove_all(server.folder);
    std::filesystem::create_directories(server.folder / "socket");
    if (::geteuid() == 0) {
        // PostgreSQL refuses to run as root: its own user owns the folders and runs the server.
        passwd* user = ::getpwnam("postgres");
        if (!user) throw std::runtime_error("PostgreSQL for the tests: no user \"postgres\"");
        for (const auto& path : {server.folder, server.folder / "socket"})
            if (::chown(path.c_str(), user->pw_uid, user->pw_gid) != 0)
                throw std::runtime_error("PostgreSQL for the tests: cannot hand " + path.string() +
                                         " to postgres");
        server.asUser = "runuser -u postgres -- ";
    }
    server.port = FreePort();
    const std::string data = (server.folder / "data").string();
    // Trust authentication and the user app match the address built in FreshDatabase, which
    // carries no password.
    Run(server.asUser + (Binaries / "initdb").string() + " -D " + data +
            " -A trust -U app --no-sync -E UTF8 >" + (server.folder / "initdb.log").string() + " 2>&1",
        "initdb");
    // With -w pg_ctl returns once the server accepts connections, so the first CREATE SCHEMA does
    // not come too early.
    Run(server.asUser + (Binaries / "pg_ctl").string() + " -D " + data + " -l " +
            (server.folder / "server.log").string() + " -o \"-p " + std::to_string(server.port) + " -k " +
            (server.folder / "socket").string() +
            " -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200\" -w start >/dev/null",
        "pg_ctl start");
    server.started = true;
    // Registered after the static Server was built, so at exit this runs before its destructor,
    // which then finds nothing to stop.
    std::atexit([] { TheServer().StopNow(); });
}

}  // namespace

std::string StudioPostgres::SkipReason() {
    return "PostgreSQL 15 is not installed (" + (Binaries / "initdb").string() +
           " is missing; ./run setup installs postgresql-15): the PostgreSQL back end is not tested";
}

std::optional<std::string> StudioPostgres::FreshDatabase() {
    // Held for the whole call, so two threads asking at once cannot both start the server.
    static std::mutex lock;
    std::lock_guard guard(lock);
    Server& server = TheServer();
    // Checked before Start, so a missing installation gives an empty result and not an exception.
    if (!std::filesystem::exists(Binaries / "initdb")) return std::nullopt;
    if (!server.tried) Start(server);
    if (!server.started) throw std::runtime_error("PostgreSQL for the tests did not start");
    const std::string base = "postgresql://app@127.0.0.1:" + std::to_string(server.port) + "/postgres";
    const std::string schema = "t" + std::to_string(++server.schemas);
    {
        PostgresDatabase admin(base, 1);
        admin.Transaction([&](SqlSession& session) { session.Exec("CREATE SCHEMA " + schema); });
    }
    // %3D is an encoded '=': the connection gets search_path=t1, for example, and unqualified
    // table names then land in that schema.
    return base + "?options=-csearch_path%3D" + schema;
}

void StudioPostgres::Stop() {
    TheServer().StopNow();
}

}  // namespace Studio::Testing
