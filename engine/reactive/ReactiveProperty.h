// An observable value: subscribers get the current value at once, then each change; setting an equal
// value notifies nobody. Game state that the UI shows (level, coins, goal progress) lives in these.
#pragma once

#include <concepts>
#include <memory>
#include <utility>

#include "engine/reactive/IReadOnlyReactiveProperty.h"
#include "engine/reactive/PropertyState.h"
#include "engine/reactive/ReadOnlyReactiveProperty.h"

namespace Engine {

template <class T>
class ReactiveProperty final : public IReadOnlyReactiveProperty<T> {
public:
    ReactiveProperty() requires std::default_initializable<T> : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(T initial)
        : state(std::make_shared<detail::PropertyState<T>>(std::move(initial))) {}
    // Subscribers belong to this instance: it is neither copied nor moved (share it by pointer).
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const override { return state->value; }

    // Stores value and notifies the subscribers, unless it equals the current value.
    void SetValue(const T& value) requires std::equality_comparable<T> {
        if (state->value == value) return;
        SetValueAndForceNotify(value);
    }

    // Stores value and notifies the subscribers even when it equals the current value.
    // A subscriber that sets the value again starts a newer notification that reaches everyone; the
    // older one then stops, so no subscriber is left with a stale value.
    void SetValueAndForceNotify(const T& value) {
        auto keepAlive = state;  // a subscriber may destroy this property
        keepAlive->value = value;
        const auto version = ++keepAlive->version;
        const T notified = keepAlive->value;
        keepAlive->NotifyUntil(notified, [&] { return keepAlive->version != version; });
    }

    [[nodiscard]] DisposablePtr SubscribeObserver(Observer<T> observer) const override {
        return detail::SubscribeWithCurrent<T>(state, std::move(observer));
    }

    size_t SubscriberCount() const { return state->Count(); }
    ReadOnlyReactiveProperty<T> AsReadOnly() const { return ReadOnlyReactiveProperty<T>(state); }

private:
    std::shared_ptr<detail::PropertyState<T>> state;
};

}  // namespace Engine
