// The signal handlers, the watcher thread and the forced end.
#include "engine/platform/sdl/QuitSignals.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <thread>

#include "engine/core/Application.h"

namespace Engine {

namespace {

// Turns a termination signal into an orderly quit with a time limit. Install creates the pipe and
// the watcher thread before the handlers that write to it. The handler sends one byte; the watcher
// asks the application to quit, then waits for Finished or ends the process.
int signalPipe[2] = {-1, -1};
std::atomic<int> signalsSeen{0};
std::mutex finishedMutex;
std::condition_variable finishedChanged;
bool finished = false;

// Only what is safe in a signal handler: an atomic count, the forced end of a second signal, and
// one byte to the watcher.
void OnSignal(int number) {
    // fetch_add returns the count before this signal, so only a later one exits here; SIGINT then
    // gives 130.
    if (signalsSeen.fetch_add(1) > 0) _exit(128 + number);
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
}

void Watch(std::chrono::milliseconds grace) {
    unsigned char number = 0;
    // A failed read, such as an interrupted one, is tried again; 0 means the write end is closed.
    for (ssize_t got = 0; got != 1;) {
        got = read(signalPipe[0], &number, 1);
        if (got == 0) return;
    }
    Application::Quit();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    std::unique_lock<std::mutex> lock(finishedMutex);
    // The predicate also catches a Finished that came before the wait.
    if (finishedChanged.wait_for(lock, grace, [] { return finished; })) return;
    std::fprintf(stderr,
                 "stackfold: stopped by signal %d: the game was busy for %.1f s after it; what was saved "
                 "last is kept\n",
                 number, static_cast<double>(grace.count()) / 1000.0);
    _exit(128 + number);
}

}  // namespace

void QuitSignals::Install(std::chrono::milliseconds grace) {
    if (signalPipe[0] >= 0) return;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (pipe(signalPipe) != 0) return;
    std::thread(Watch, grace).detach();
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // Lets system calls that the signal interrupts resume where possible.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void QuitSignals::Finished() {
    {
        std::lock_guard<std::mutex> lock(finishedMutex);
        finished = true;
    }
    finishedChanged.notify_all();
}

}  // namespace Engine
