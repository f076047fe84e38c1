// The shared state of a reactive property and of its read-only views (internal to engine/reactive).
// Views and subscriptions hold it, so they stay safe when the property itself is destroyed.
#pragma once

#include <memory>
#include <utility>

#include "engine/reactive/ObserverList.h"

namespace Engine::detail {

template <class T>
struct PropertyState : ObserverList<T> {
    explicit PropertyState(T initial) : value(std::move(initial)) {}
    T value;
    unsigned long version = 0;  // raised by every set that notifies
};

// Registers observer, then calls it at once with the current value.
template <class T>
DisposablePtr SubscribeWithCurrent(std::shared_ptr<PropertyState<T>> state, Observer<T> observer) {
    auto [handle, entry] = AddObserver<T>(state, std::move(observer));
    const T current = state->value;
    if (entry->active && entry->observer.OnNext) entry->observer.OnNext(current);
    return handle;
}

}  // namespace Engine::detail
