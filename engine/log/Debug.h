// The engine log: Debug::Log / LogWarning / LogError / LogException, each entry with its text, stack trace
// and type, echoed to stderr and delivered to LogMessageReceived subscribers (the developer console).
// Thread-safe. Entries logged on the main thread reach subscribers at once; others at DispatchPending().
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/log/LogType.h"

namespace Engine {

using LogHandler = std::function<void(const std::string& text, const std::string& stackTrace, LogType type)>;

namespace detail {
struct LogHandlerEntry;
}

// A scoped registration on the log stream: dropping it, or Unsubscribe(), ends it.
class LogSubscription {
public:
    LogSubscription() = default;
    LogSubscription(const LogSubscription&) = delete;
    LogSubscription& operator=(const LogSubscription&) = delete;
    LogSubscription(LogSubscription&& other) noexcept = default;
    LogSubscription& operator=(LogSubscription&& other) noexcept;
    ~LogSubscription() { Unsubscribe(); }

    void Unsubscribe();
    bool IsActive() const { return entry != nullptr; }

private:
    friend class LogMessageStream;
    explicit LogSubscription(std::shared_ptr<detail::LogHandlerEntry> entry) : entry(std::move(entry)) {}
    std::shared_ptr<detail::LogHandlerEntry> entry;
};

class LogMessageStream {
public:
    // Handlers run on the main thread, in subscription order. An entry logged from inside a handler is
    // held for the next DispatchPending(), so a handler that logs cannot recurse.
    [[nodiscard]] LogSubscription Subscribe(LogHandler handler);
    size_t SubscriberCount() const;
};

class Debug {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    // Text: the exception's type, ": " and what().
    static void LogException(const std::exception& exception);
    // Logs "Assertion failed: " + text as an Assert entry when condition is false.
    static void Assert(bool condition, std::string_view text);

    static LogMessageStream& LogMessageReceived();

    // Delivers, in logging order, the entries that were held back: logged on other threads or from
    // inside a handler. Does nothing off the main thread. The frame loop calls it once per frame.
    static void DispatchPending();
    static size_t PendingCount();

    // The first thread to call this (or, failing that, to log) is the main thread. Returns whether
    // the calling thread is the main thread.
    static bool SetMainThread();
    static bool IsMainThread();

    // Echo of every entry to stderr as "[Type] text" (and the stack trace of exceptions); on by default.
    static void SetStderrEnabled(bool enabled);
    static bool StderrEnabled();

private:
    static void Write(LogType type, std::string text);
};

}  // namespace Engine
