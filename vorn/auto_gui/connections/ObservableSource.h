// What the registry accepts as a connection's observable: an observable value (ReactiveProperty,
// whose shared state the connection keeps through a read-only view), any copyable observable, or a
// shared pointer to one. The connection thus never points into an object the game may destroy.
#pragma once

#include <concepts>
#include <memory>
#include <type_traits>

#include "engine/reactive/IObservable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/ReadOnlyReactiveProperty.h"

namespace VornExtensions::AutoGUI {

namespace detail {

template <class T>
T ObservedValueOf(const Engine::IObservable<T>*);

template <class S>
struct SharedObservable : std::false_type {};
template <class X>
struct SharedObservable<std::shared_ptr<X>> : std::true_type {
    using Pointee = X;
};

template <class S>
concept ObservableObject = requires {
    detail::ObservedValueOf(static_cast<const S*>(nullptr));
};

template <class S>
struct ObservedValue {
    using type = decltype(detail::ObservedValueOf(static_cast<const S*>(nullptr)));
};
template <class X>
struct ObservedValue<std::shared_ptr<X>> {
    using type = decltype(detail::ObservedValueOf(static_cast<const X*>(nullptr)));
};

}  // namespace detail

template <class S>
concept ObservableSource = detail::ObservableObject<S> ||
    (detail::SharedObservable<S>::value&&
         detail::ObservableObject<typename detail::SharedObservable<S>::Pointee>);

// The value type of an observable source: int for a ReactiveProperty<int>.
template <ObservableSource S>
using ObservedValue = typename detail::ObservedValue<S>::type;

template <ObservableSource S>
std::shared_ptr<const Engine::IObservable<ObservedValue<S>>> ShareObservable(const S& source) {
    using T = ObservedValue<S>;
    if constexpr (detail::SharedObservable<S>::value) {
        return std::static_pointer_cast<const Engine::IObservable<T>>(source);
    } else if constexpr (std::is_same_v<S, Engine::ReactiveProperty<T>>) {
        return std::make_shared<Engine::ReadOnlyReactiveProperty<T>>(source.AsReadOnly());
    } else {
        static_assert(std::copy_constructible<S>,
                      "pass this observable as a std::shared_ptr: the connection keeps it beyond the call");
        return std::make_shared<S>(source);
    }
}

}  // namespace VornExtensions::AutoGUI
