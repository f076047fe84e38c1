// A hand-driven observable: OnNext pushes a value to every subscriber, OnCompleted ends them all.
// Used where an event, not a stored value, is observed (effect finished, an input field edited).
#pragma once

#include <memory>

#include "engine/reactive/IObservable.h"
#include "engine/reactive/ObserverList.h"

namespace Engine {

template <class T>
class Subject final : public IObservable<T> {
public:
    Subject() = default;
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    // Ignored once completed.
    void OnNext(const T& value) {
        if (completed) return;
        auto keepAlive = observers;
        keepAlive->Notify(value);
    }

    void OnCompleted() {
        if (completed) return;
        completed = true;
        auto keepAlive = observers;
        keepAlive->Complete();
    }

    bool IsCompleted() const { return completed; }
    bool HasObservers() const { return observers->Count() > 0; }

    // A subscriber that comes after completion gets OnCompleted at once.
    [[nodiscard]] DisposablePtr SubscribeObserver(Observer<T> observer) const override {
        if (completed) {
            if (observer.OnCompleted) observer.OnCompleted();
            return std::make_shared<detail::ObserverSubscription<T>>(std::weak_ptr<detail::ObserverList<T>>{},
                                                                     nullptr);
        }
        return detail::AddObserver<T>(observers, std::move(observer)).first;
    }

private:
    std::shared_ptr<detail::ObserverList<T>> observers = std::make_shared<detail::ObserverList<T>>();
    bool completed = false;
};

}  // namespace Engine
