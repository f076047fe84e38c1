// A real PostgreSQL 15 for the studio's tests: made with initdb in a temp folder and started with
// pg_ctl once for the whole test binary (as the unprivileged user "postgres" when the tests run as
// root), stopped and removed at the end. Each test gets a fresh schema of its own.
#pragma once

#include <optional>
#include <string>

namespace Studio::Testing {

class StudioPostgres {
public:
    // The address of a fresh, empty schema on the running server; nothing when the PostgreSQL
    // binaries are not installed (SkipReason says so). Starts the server at the first call.
    static std::optional<std::string> FreshDatabase();
    static std::string SkipReason();
    // Stops the server (also done at exit).
    static void Stop();
};

}  // namespace Studio::Testing
