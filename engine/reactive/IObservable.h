// A source of values that callbacks subscribe to; the common base of properties, commands and subjects.
// Subscribe takes void(const T&) or void() and returns the handle that ends the registration.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/reactive/IDisposable.h"

namespace Engine {

template <class T>
struct Observer {
    std::function<void(const T&)> OnNext;
    std::function<void()> OnCompleted;  // may be empty
};

template <class T>
class IObservable {
public:
    virtual ~IObservable() = default;

    [[nodiscard]] virtual DisposablePtr SubscribeObserver(Observer<T> observer) const = 0;

    template <class F>
    [[nodiscard]] DisposablePtr Subscribe(F&& onNext) const {
        return SubscribeObserver({AdaptOnNext(std::forward<F>(onNext)), {}});
    }

    template <class F, class G>
    [[nodiscard]] DisposablePtr Subscribe(F&& onNext, G&& onCompleted) const {
        return SubscribeObserver({AdaptOnNext(std::forward<F>(onNext)), std::forward<G>(onCompleted)});
    }

private:
    template <class F>
    static std::function<void(const T&)> AdaptOnNext(F&& f) {
        if constexpr (std::is_invocable_v<std::decay_t<F>&, const T&>) {
            return std::function<void(const T&)>(std::forward<F>(f));
        } else {
            static_assert(std::is_invocable_v<std::decay_t<F>&>,
                          "an observer takes the value by const reference, or nothing");
            return [g = std::forward<F>(f)](const T&) mutable { g(); };
        }
    }
};

}  // namespace Engine
