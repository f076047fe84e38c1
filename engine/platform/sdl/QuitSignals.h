// SIGTERM and SIGINT on the desktop: the game ends promptly wherever it is. The signal asks the
// frame loop to quit (which saves and leaves between frames) and wakes it; when the main thread
// has not come back within the grace (busy in one long piece of work, such as building a level),
// the process ends from a watcher thread with 128 + the signal, keeping what was saved last. A
// second signal ends it at once. The game's executable installs it once, before the window opens.
#pragma once

#include <chrono>

namespace Engine {

class QuitSignals {
public:
    static constexpr std::chrono::milliseconds DefaultGrace{2000};

    // Replaces SDL's own handlers (which only queue a quit event that a busy frame never reads);
    // the watcher still queues that event, which ends an idle wait for events.
    static void Install(std::chrono::milliseconds grace = DefaultGrace);
    // The main thread has run its way out (the save at quit included): no forced end any more.
    static void Finished();
};

}  // namespace Engine
