// Frame-driven observables. NextFrame() fires its subscribers once, at the next DispatchNextFrame(),
// which the frame loop calls once per frame in its late phase. Main thread only.
#pragma once

#include <cstddef>

#include "engine/reactive/IObservable.h"
#include "engine/reactive/Unit.h"

namespace Engine {

// One-shot: each subscriber is called once (OnNext, then OnCompleted) at the first DispatchNextFrame()
// after it subscribed; disposing the handle before then cancels it.
class NextFrameObservable final : public IObservable<Unit> {
public:
    [[nodiscard]] DisposablePtr SubscribeObserver(Observer<Unit> observer) const override;
};

namespace Observable {

inline NextFrameObservable NextFrame() {
    return {};
}

// Calls the next-frame subscribers registered before this call, in subscription order; those that
// subscribe during it wait for the next call. If one throws, the rest stay queued for the next call.
void DispatchNextFrame();
size_t PendingNextFrameCount();

}  // namespace Observable

}  // namespace Engine
