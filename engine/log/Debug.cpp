// The log hub: handler list, the queue of held-back entries, the main-thread identity and stderr echo.
#include "engine/log/Debug.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/log/StackTrace.h"

namespace Engine {

namespace detail {
// Passes log messages to subscribed handlers on one main thread and echoes them to stderr from
// whichever thread wrote them. The Debug entry points go through Write, which echoes at once and
// then either calls Deliver or queues the entry for DispatchPending. A single LogHub holds the
// handlers, the queue and the main thread's id behind one mutex, which is released while handlers
// run. The first thread to write, dispatch or call SetMainThread becomes the main thread, so a
// program that wants a particular one claims it before anything logs.
struct LogHandlerEntry {
    explicit LogHandlerEntry(LogHandler handler) : handler(std::move(handler)) {}
    LogHandler handler;
    // Atomic because Deliver reads it without the hub's mutex. It lets a delivery skip a handler
    // that was removed after the list was copied.
    std::atomic<bool> active{true};
};
}  // namespace detail

namespace {

struct LogEntry {
    LogType type;
    std::string text;
    std::string stackTrace;
};

struct LogHub {
    // Guards handlers, pending and mainThread. stderrMutex is separate and only keeps the lines of
    // different threads apart; the two are not held together.
    mutable std::mutex mutex;
    std::vector<std::shared_ptr<detail::LogHandlerEntry>> handlers;
    std::deque<LogEntry> pending;
    std::thread::id mainThread;  // default id until claimed
    std::atomic<bool> stderrEnabled{true};
    std::mutex stderrMutex;
    LogMessageStream stream;
};

// Never destroyed: objects with static lifetime may log or unsubscribe during shutdown.
LogHub& Hub() {
    static LogHub* hub = new LogHub();
    return *hub;
}

// True while this thread runs log handlers.
thread_local bool delivering = false;

bool ClaimOrCheckMainThread(LogHub& hub) {
    // Test and claim happen under one lock, so two threads cannot both become the main thread.
    std::lock_guard lock(hub.mutex);
    if (hub.mainThread == std::thread::id()) hub.mainThread = std::this_thread::get_id();
    return hub.mainThread == std::this_thread::get_id();
}

void Echo(LogHub& hub, const LogEntry& entry) {
    if (!hub.stderrEnabled.load()) return;
    std::lock_guard lock(hub.stderrMutex);
    std::fprintf(stderr, "[%s] %s\n", LogTypeName(entry.type), entry.text.c_str());
    // Errors and asserts capture a stack too, but only handlers get to see it; the echo prints it
    // for exceptions alone.
    if (entry.type == LogType::Exception) std::fputs(entry.stackTrace.c_str(), stderr);
}

void Deliver(LogHub& hub, const LogEntry& entry) {
    // Handlers are called from a copy with the mutex released. They can then subscribe,
    // unsubscribe or log without deadlocking or changing the list being walked, and the shared
    // pointers keep each entry alive. A handler added meanwhile gets its first message with the
    // next entry.
    std::vector<std::shared_ptr<detail::LogHandlerEntry>> snapshot;
    {
        std::lock_guard lock(hub.mutex);
        snapshot = hub.handlers;
    }
    // While this is set, Write queues whatever a handler logs instead of delivering it, which
    // prevents endless recursion.
    delivering = true;
    for (const auto& handler : snapshot) {
        if (!handler->active.load()) continue;
        try {
            handler->handler(entry.text, entry.stackTrace, entry.type);
        } catch (const std::exception& e) {
            // Not logged again: that could loop. The other handlers still get the entry.
            std::lock_guard lock(hub.stderrMutex);
            std::fprintf(stderr, "[Error] a log handler threw %s: %s\n", TypeNameOf(e).c_str(), e.what());
        } catch (...) {
            std::lock_guard lock(hub.stderrMutex);
            std::fputs("[Error] a log handler threw a non-standard exception\n", stderr);
        }
    }
    delivering = false;
}

}  // namespace

LogSubscription& LogSubscription::operator=(LogSubscription&& other) noexcept {
    // Without this check, assigning a subscription to itself would end it.
    if (this != &other) {
        Unsubscribe();
        entry = std::move(other.entry);
    }
    return *this;
}

void LogSubscription::Unsubscribe() {
    // Leaves entry empty, so a second call does nothing.
    auto ended = std::exchange(entry, {});
    if (!ended) return;
    // Cleared before the entry leaves the list, so a delivery already working from a copy skips
    // it. A handler that is running on another thread at this moment is not waited for.
    ended->active = false;
    LogHub& hub = Hub();
    std::lock_guard lock(hub.mutex);
    std::erase(hub.handlers, ended);
}

LogSubscription LogMessageStream::Subscribe(LogHandler handler) {
    auto entry = std::make_shared<detail::LogHandlerEntry>(std::move(handler));
    LogHub& hub = Hub();
    std::lock_guard lock(hub.mutex);
    hub.handlers.push_back(entry);
    // The hub and the subscription share the entry, and Unsubscribe finds it in the list by that
    // pointer.
    return LogSubscription(std::move(entry));
}

size_t LogMessageStream::SubscriberCount() const {
    LogHub& hub = Hub();
    std::lock_guard lock(hub.mutex);
    return hub.handlers.size();
}

// The public entry points and Write are kept out of line, and each call is followed by a compiler
// barrier so it is not turned into a jump: the stack trace skips exactly these two frames.
#define STACKFOLD_NO_TAIL_CALL() asm volatile("" ::: "memory")

__attribute__((noinline)) void Debug::Log(std::string_view text) {
    Write(LogType::Log, std::string(text));
    STACKFOLD_NO_TAIL_CALL();
}

__attribute__((noinline)) void Debug::LogWarning(std::string_view text) {
    Write(LogType::Warning, std::string(text));
    STACKFOLD_NO_TAIL_CALL();
}

__attribute__((noinline)) void Debug::LogError(std::string_view text) {
    Write(LogType::Error, std::string(text));
    STACKFOLD_NO_TAIL_CALL();
}

__attribute__((noinline)) void Debug::LogException(const std::exception& exception) {
    Write(LogType::Exception, TypeNameOf(exception) + ": " + exception.what());
    STACKFOLD_NO_TAIL_CALL();
}

__attribute__((noinline)) void Debug::Assert(bool condition, std::string_view text) {
    // The message is only built when the condition fails.
    if (!condition) Write(LogType::Assert, "Assertion failed: " + std::string(text));
    STACKFOLD_NO_TAIL_CALL();
}

__attribute__((noinline)) void Debug::Write(LogType type, std::string text) {
    // Faults carry the stack that led to them; plain messages and warnings stay cheap.
    const bool traced = type == LogType::Error || type == LogType::Assert || type == LogType::Exception;
    // Capture has to stay directly in this function: a helper in between would add a frame and
    // shift the skip count of 2.
    LogEntry entry{type, std::move(text), traced ? CaptureStackTrace(2) : std::string()};
    LogHub& hub = Hub();
    // Echoed before the thread check, so a queued entry shows on stderr when it is written and is
    // not printed again on dispatch.
    Echo(hub, entry);
    // Entries from other threads, or logged inside a handler, wait for DispatchPending. A later
    // message from the main thread can therefore reach the handlers before them.
    if (!ClaimOrCheckMainThread(hub) || delivering) {
        std::lock_guard lock(hub.mutex);
        hub.pending.push_back(std::move(entry));
        return;
    }
    Deliver(hub, entry);
    STACKFOLD_NO_TAIL_CALL();
}

LogMessageStream& Debug::LogMessageReceived() {
    return Hub().stream;
}

void Debug::DispatchPending() {
    LogHub& hub = Hub();
    // Does nothing on another thread or inside a handler; the queue stays as it is.
    if (!ClaimOrCheckMainThread(hub) || delivering) return;
    std::deque<LogEntry> batch;
    {
        std::lock_guard lock(hub.mutex);
        // Takes only what is queued now. If a handler logs once per message, a batch of 3 delivers
        // 3 and leaves 3 new entries for the next call, so the loop ends.
        batch.swap(hub.pending);
    }
    for (const auto& entry : batch) Deliver(hub, entry);
}

size_t Debug::PendingCount() {
    LogHub& hub = Hub();
    std::lock_guard lock(hub.mutex);
    return hub.pending.size();
}

// True if this thread is or just became the main thread, false if another has claimed it; a claim
// is never moved.
bool Debug::SetMainThread() {
    return ClaimOrCheckMainThread(Hub());
}

// Only looks and claims nothing, so it is false on every thread until there is a claim.
bool Debug::IsMainThread() {
    LogHub& hub = Hub();
    std::lock_guard lock(hub.mutex);
    return hub.mainThread == std::this_thread::get_id();
}

void Debug::SetStderrEnabled(bool enabled) {
    // Affects the echo of entries; the notices about throwing handlers are printed regardless.
    Hub().stderrEnabled = enabled;
}

bool Debug::StderrEnabled() {
    return Hub().stderrEnabled.load();
}

}  // namespace Engine
