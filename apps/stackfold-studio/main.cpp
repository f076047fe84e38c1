// stackfold-studio: the service that receives the game's logs and play data and shows them to the
// team. `./run studio [port]` starts it on loopback with SQLite; see docs/studio.md.
#include <csignal>
#include <cstdio>
#include <exception>

#include "apps/stackfold-studio/StudioConfig.h"
#include "apps/stackfold-studio/StudioServer.h"

namespace {
Studio::StudioServer* running = nullptr;
void OnSignal(int) {
    if (running) running->Stop();
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const auto& arg : args) {
        if (arg == "--help" || arg == "-h") {
            std::fputs(Studio::StudioUsage().c_str(), stdout);
            return 0;
        }
    }
    try {
        Studio::StudioConfig config = Studio::ReadStudioConfig(args);
        for (const auto& note : config.notes) std::fprintf(stderr, "studio: %s\n", note.c_str());
        const bool postgres = config.database.rfind("postgres", 0) == 0;
        auto store = std::make_shared<Studio::StudioStore>(Studio::OpenDatabase(config.database));
        Studio::StudioServer server(config.server, store);
        if (!server.Bind()) {
            std::fprintf(stderr, "studio: cannot listen on %s:%d\n", config.server.host.c_str(),
                         config.server.port);
            return 1;
        }
        running = &server;
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        // The PostgreSQL address may hold a password: only its kind is told.
        std::fprintf(
            stderr, "studio: serving http://%s:%d/ on %s (schema version %d), %zu games registered\n",
            config.server.host.c_str(), server.Port(), postgres ? "PostgreSQL" : config.database.c_str(),
            store->SchemaVersion(), config.server.games.size());
        std::printf("port %d\n", server.Port());
        std::fflush(stdout);
        server.Run();
        running = nullptr;
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "studio: %s\n", e.what());
        return 1;
    }
}
