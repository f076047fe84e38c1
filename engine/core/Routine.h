// Frame-spread routines as C++20 coroutines: a routine waits a frame, some seconds (scaled or
// real), until a condition holds, or for a nested routine. The World resumes them once per frame
// in the order they started; a routine belongs to the component that started it.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>
#include <variant>

namespace Engine {

struct NextFrame {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

class Routine {
public:
    struct FrameWait {
        long afterFrame;
    };
    struct TimeWait {
        double until;
        bool realtime;
        long afterFrame;
    };
    struct ConditionWait {
        std::function<bool()> ready;
    };
    using Wait = std::variant<std::monostate, FrameWait, TimeWait, ConditionWait>;

    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct WaitAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) noexcept {}
        void await_resume() noexcept {}
    };

    struct promise_type {
        Wait wait;
        Handle child;                    // the nested routine this one waits for
        std::coroutine_handle<> parent;  // resumed when this routine finishes
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(WaitForSeconds w);
        WaitAwaiter await_transform(WaitForSecondsRealtime w);
        WaitAwaiter await_transform(WaitUntil w);
        WaitAwaiter await_transform(WaitWhile w);
        Routine&& await_transform(Routine&& nested) { return std::move(nested); }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Done() const { return !handle || handle.done(); }
    Handle Release() { return std::exchange(handle, {}); }

    // Awaiting a routine runs it at once and resumes the caller when it finishes.
    bool await_ready() const noexcept { return Done(); }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept {
        caller.promise().child = handle;
        handle.promise().parent = caller;
        return handle;
    }
    void await_resume() {
        if (handle && handle.promise().exception) std::rethrow_exception(handle.promise().exception);
    }

private:
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

// Identifies a started routine so that it can be stopped alone.
struct RoutineHandle {
    long id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace Engine
