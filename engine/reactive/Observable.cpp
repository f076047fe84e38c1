// The next-frame queue behind Observable::NextFrame.
#include "engine/reactive/Observable.h"

#include <memory>
#include <utility>

#include "engine/reactive/ObserverList.h"

namespace Engine {

namespace {
using Queue = detail::ObserverList<Unit>;

std::shared_ptr<Queue>& NextFrameQueue() {
    static std::shared_ptr<Queue> queue = std::make_shared<Queue>();
    return queue;
}
}  // namespace

DisposablePtr NextFrameObservable::SubscribeObserver(Observer<Unit> observer) const {
    return detail::AddObserver<Unit>(NextFrameQueue(), std::move(observer)).first;
}

namespace Observable {

void DispatchNextFrame() {
    // Subscriptions made from here on go to a fresh queue, for the next call.
    auto batch = std::exchange(NextFrameQueue(), std::make_shared<Queue>());
    auto entries = batch->TakeAll();
    for (size_t i = 0; i < entries.size(); ++i) {
        auto& entry = entries[i];
        if (!entry->active) continue;
        entry->active = false;  // one-shot, and disposing it afterwards is a no-op
        try {
            if (entry->observer.OnNext) entry->observer.OnNext(Unit{});
            if (entry->observer.OnCompleted) entry->observer.OnCompleted();
        } catch (...) {
            NextFrameQueue()->Prepend({entries.begin() + static_cast<std::ptrdiff_t>(i) + 1, entries.end()});
            throw;
        }
    }
}

size_t PendingNextFrameCount() {
    return NextFrameQueue()->Count();
}

}  // namespace Observable

}  // namespace Engine
