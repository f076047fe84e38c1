// The engine log: entry types and texts, stack traces, delivery on the main thread, entries from
// worker threads and from inside handlers held until DispatchPending.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/log/StackTrace.h"

namespace {

using Engine::Debug;
using Engine::LogType;

// Keeps copies, because the handler receives its strings by reference. The thread id records where
// the handler ran, which need not be where the entry was logged.
struct Entry {
    std::string text;
    std::string stackTrace;
    LogType type;
    std::thread::id thread;
};

class DebugLog : public testing::Test {
protected:
    // The order matters: the test's thread must be the main thread for DispatchPending to do
    // anything, and the leftovers must be drained before subscribing, or they would land in
    // entries.
    void SetUp() override {
        Debug::SetMainThread();
        wasEchoing = Debug::StderrEnabled();
        Debug::SetStderrEnabled(false);
        Debug::DispatchPending();  // nothing left from other tests
        subscription = Debug::LogMessageReceived().Subscribe(
            [this](const std::string& text, const std::string& stackTrace, LogType type) {
                entries.push_back({text, stackTrace, type, std::this_thread::get_id()});
            });
    }
    // Echoing is a setting shared by the whole process, so the value found in SetUp is put back.
    void TearDown() override { Debug::SetStderrEnabled(wasEchoing); }

    std::vector<Entry> entries;
    Engine::LogSubscription subscription;
    bool wasEchoing = true;
};

// The log member is a plain function pointer, so the lambdas given to it may not capture anything.
struct LogCase {
    const char* name;
    void (*log)();
    LogType type;
    const char* text;
    bool traced;  // faults carry a stack trace, plain messages and warnings none
};

class DebugLogTypes : public DebugLog, public testing::WithParamInterface<LogCase> {};

TEST_P(DebugLogTypes, EntryCarriesItsTypeTextAndAStackTraceForFaults) {
    GetParam().log();
    // The entry is there without a dispatch, since logging on the main thread calls the handlers
    // directly.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, GetParam().type);
    EXPECT_EQ(entries[0].text, GetParam().text);
    EXPECT_EQ(entries[0].thread, std::this_thread::get_id());
    const std::string& trace = entries[0].stackTrace;
    if (!GetParam().traced) {
        EXPECT_EQ(trace, "");
        return;
    }
    // A real trace: several frames, one per line.
    EXPECT_GE(std::count(trace.begin(), trace.end(), '\n'), 3);
    // Together with the next check: each line ends in a newline and none is empty, so counting
    // newlines counts frames.
    EXPECT_EQ(trace.back(), '\n');
    EXPECT_EQ(trace.find("\n\n"), std::string::npos);
}

// An exception's text begins with its readable type name. A failed Assert logs an entry and
// carries on, otherwise the test could not look at it afterwards.
INSTANTIATE_TEST_SUITE_P(
    DebugLog, DebugLogTypes,
    testing::Values(LogCase{"Log", [] { Debug::Log("plain"); }, LogType::Log, "plain", false},
                    LogCase{"Warning", [] { Debug::LogWarning("careful"); }, LogType::Warning, "careful",
                            false},
                    LogCase{"Error", [] { Debug::LogError("broken"); }, LogType::Error, "broken", true},
                    LogCase{"Exception", [] { Debug::LogException(std::runtime_error("boom")); },
                            LogType::Exception, "std::runtime_error: boom", true},
                    LogCase{"Assert", [] { Debug::Assert(1 + 1 == 3, "arithmetic"); }, LogType::Assert,
                            "Assertion failed: arithmetic", true}),
    [](const testing::TestParamInfo<LogCase>& info) { return info.param.name; });

// Logs and captures a trace from the same function: the two traces differ only in their first line.
__attribute__((noinline)) std::string LogAndCaptureHere() {
    // The two calls return to different addresses in this function, so its own line is the one
    // that may differ.
    Debug::LogError("here");
    std::string own = Engine::CaptureStackTrace();
    asm volatile("" ::: "memory");  // keeps this frame: no tail call
    return own;
}

// Without a newline, find returns npos and adding 1 wraps to 0, so the whole text comes back.
std::string WithoutFirstLine(const std::string& trace) {
    return trace.substr(trace.find('\n') + 1);
}

TEST_F(DebugLog, TraceStartsAtTheCallerOfTheLogger) {
    const std::string own = LogAndCaptureHere();
    ASSERT_EQ(entries.size(), 1u);
    const std::string& logged = entries[0].stackTrace;
    // Equal line counts show that the logger's own functions are left out of the trace; they would
    // appear as extra lines at the top.
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), std::count(own.begin(), own.end(), '\n'));
    EXPECT_EQ(WithoutFirstLine(logged), WithoutFirstLine(own));
}

// Pins the numbers, so that reordering the enum can't silently change what a stored value means.
TEST(LogTypeValues, AreTheStoredIntegers) {
    EXPECT_EQ(static_cast<int>(LogType::Error), 0);
    EXPECT_EQ(static_cast<int>(LogType::Assert), 1);
    EXPECT_EQ(static_cast<int>(LogType::Warning), 2);
    EXPECT_EQ(static_cast<int>(LogType::Log), 3);
    EXPECT_EQ(static_cast<int>(LogType::Exception), 4);
}

TEST_F(DebugLog, EntriesFromAWorkerThreadArriveOnTheMainThreadAtDispatch) {
    std::thread worker([] {
        Debug::LogWarning("from worker 1");
        Debug::LogError("from worker 2");
        EXPECT_FALSE(Debug::IsMainThread());
        // If this delivered anything, the handler would run on the worker and the entries would
        // not be empty after the join.
        Debug::DispatchPending();  // off the main thread: does nothing
    });
    // The join comes before the checks, so both entries are queued by then and reading them does
    // not race with the worker.
    worker.join();
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(Debug::PendingCount(), 2u);

    // This overtakes the two waiting entries, so it takes index 0 and they follow at 1 and 2.
    // Delivery order can thus differ from logging order across threads.
    Debug::Log("main meanwhile");  // the main thread's own entries are not held back
    ASSERT_EQ(entries.size(), 1u);

    Debug::DispatchPending();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].text, "from worker 1");
    EXPECT_EQ(entries[1].type, LogType::Warning);
    EXPECT_EQ(entries[2].text, "from worker 2");
    EXPECT_EQ(entries[2].type, LogType::Error);
    // The handler ran on the main thread although the error was logged on the worker, and the
    // stack trace came through the queue with it.
    EXPECT_EQ(entries[2].thread, std::this_thread::get_id());
    EXPECT_FALSE(entries[2].stackTrace.empty());
    EXPECT_EQ(Debug::PendingCount(), 0u);
}

TEST_F(DebugLog, ManyWorkersLoseNothing) {
    // Being constexpr, the count can be read in the worker lambda without a capture. The total
    // expected is 4 * 50 = 200.
    constexpr int threads = 4, each = 50;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([] {
            for (int i = 0; i < each; ++i) Debug::Log("w");
        });
    // Destroying a thread that is still joinable ends the process. After the joins nobody is
    // logging any more, so one dispatch collects everything.
    for (auto& w : workers) w.join();
    Debug::DispatchPending();
    EXPECT_EQ(entries.size(), static_cast<size_t>(threads * each));
}

TEST_F(DebugLog, AnEntryLoggedByAHandlerWaitsForTheNextDispatch) {
    auto echo =
        Debug::LogMessageReceived().Subscribe([](const std::string& text, const std::string&, LogType) {
            // The check on the text keeps the handler from answering its own entry, which would
            // otherwise queue a new one at each dispatch.
            if (text == "first") Debug::Log("logged by a handler");
        });
    // Even on the main thread an entry made inside a handler is held back, so handlers are not
    // called from within one another. Only "first" has arrived at this point.
    Debug::Log("first");
    ASSERT_EQ(entries.size(), 1u);
    Debug::DispatchPending();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].text, "logged by a handler");
}

TEST_F(DebugLog, DroppedSubscriptionHearsNothing) {
    // Once unsubscribed, the handler misses even an entry that is delivered at once, and the
    // handle reports itself inactive.
    subscription.Unsubscribe();
    Debug::Log("unheard");
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(subscription.IsActive());
}

TEST(StackFrame, NamedFramesAreDemangledOthersKeptAsTheyAre) {
    // The mangled name becomes a readable signature and the module path moves behind it in
    // brackets; the offset and the address are dropped.
    EXPECT_EQ(Engine::FormatStackFrame(
                  "/bin/game(_ZN6Engine5Debug8LogErrorESt17basic_string_viewIcSt11char_traitsIcEE+0x1a) "
                  "[0x4005d6]"),
              "Engine::Debug::LogError(std::basic_string_view<char, std::char_traits<char> >) (/bin/game)");
    // A C name has nothing to demangle and is used as it stands, in the same layout.
    EXPECT_EQ(Engine::FormatStackFrame("/lib/libc.so.6(__libc_start_main+0x85) [0x7f00]"),
              "__libc_start_main (/lib/libc.so.6)");
    // With only an offset in the brackets, or no brackets at all, there is no name to show, so the
    // line is kept whole with its address.
    EXPECT_EQ(Engine::FormatStackFrame("/bin/game(+0x1234) [0x5555]"), "/bin/game(+0x1234) [0x5555]");
    EXPECT_EQ(Engine::FormatStackFrame("/bin/game [0x5555]"), "/bin/game [0x5555]");
}

}  // namespace
