// A read-only view of a ReactiveProperty (ReactiveProperty::AsReadOnly): same value, same notifications.
// Cheap to copy; it keeps reading the last value when the property it views is gone.
#pragma once

#include <memory>
#include <utility>

#include "engine/reactive/IReadOnlyReactiveProperty.h"
#include "engine/reactive/PropertyState.h"

namespace Engine {

template <class T>
class ReactiveProperty;

template <class T>
class ReadOnlyReactiveProperty final : public IReadOnlyReactiveProperty<T> {
public:
    const T& Value() const override { return state->value; }

    [[nodiscard]] DisposablePtr SubscribeObserver(Observer<T> observer) const override {
        return detail::SubscribeWithCurrent<T>(state, std::move(observer));
    }

private:
    friend class ReactiveProperty<T>;
    explicit ReadOnlyReactiveProperty(std::shared_ptr<detail::PropertyState<T>> state)
        : state(std::move(state)) {}

    std::shared_ptr<detail::PropertyState<T>> state;
};

}  // namespace Engine
