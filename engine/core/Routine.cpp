// Wait bookkeeping of routines; the World decides when a wait is over.
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace Engine {

// Records what a routine waits for in its promise and suspends it; the code that resumes it reads
// that record. Nested routines use the parent and child links instead, and finishing one hands
// control straight back to its parent.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto parent = h.promise().parent;
    if (!parent) return std::noop_coroutine();
    // Unlinks the finished child before the parent runs on, so the parent no longer points at it.
    Handle::from_address(parent.address()).promise().child = {};
    return parent;
}

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    wait = FrameWait{Time::frameCount};
    return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = TimeWait{Time::time + w.seconds, false, Time::frameCount};
    return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = TimeWait{Time::unscaledTime + w.seconds, true, Time::frameCount};
    return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
    wait = ConditionWait{std::move(w.predicate)};
    return {};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitWhile w) {
    // Inverted, so both condition waits end when ready returns true.
    wait = ConditionWait{[p = std::move(w.predicate)] { return !p(); }};
    return {};
}

}  // namespace Engine
