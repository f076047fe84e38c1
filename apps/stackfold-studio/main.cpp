// stackfold-studio: the service that receives the game's logs and play data and shows them to the
// team. `./run studio [port]` starts it on loopback with SQLite; see docs/studio.md.
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <thread>

#include "apps/stackfold-studio/StudioConfig.h"
#include "apps/stackfold-studio/StudioServer.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const auto& arg : args) {
        if (arg == "--help" || arg == "-h") {
            std::fputs(Studio::StudioUsage().c_str(), stdout);
            return 0;
        }
    }
    // SIGINT and SIGTERM are taken by a thread of their own (sigwait), which stops the server
    // outside any signal handler; every other thread has them blocked.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGUSR2);  // wakes the stopper when the server ends by itself
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    try {
        Studio::StudioConfig config = Studio::ReadStudioConfig(args);
        for (const auto& note : config.notes) std::fprintf(stderr, "studio: %s\n", note.c_str());
        const bool postgres = config.database.rfind("postgres", 0) == 0;
        auto store = std::make_shared<Studio::StudioStore>(
            Studio::OpenDatabase(config.database, static_cast<size_t>(config.server.threads)));
        Studio::StudioServer server(config.server, store);
        if (!server.Bind()) {
            std::fprintf(stderr, "studio: cannot listen on %s:%d\n", config.server.host.c_str(),
                         config.server.port);
            return 1;
        }
        std::thread stopper([&] {
            int received = 0;
            sigwait(&stopSignals, &received);
            if (received != SIGUSR2) server.Stop();
        });
        // The PostgreSQL address may hold a password: only its kind is told.
        std::fprintf(
            stderr, "studio: serving http://%s:%d/ on %s (schema version %d), %zu games registered\n",
            config.server.host.c_str(), server.Port(), postgres ? "PostgreSQL" : config.database.c_str(),
            store->SchemaVersion(), config.server.games.size());
        std::printf("port %d\n", server.Port());
        std::fflush(stdout);
        server.Run();
        // Stopped by a signal the stopper has already returned; otherwise it is woken to end.
        pthread_kill(stopper.native_handle(), SIGUSR2);
        stopper.join();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "studio: %s\n", e.what());
        return 1;
    }
}
