// Shows an observable value in a text label: every value goes through a selector into the label's
// text. Text modules bind this way; the label is held weakly, so a destroyed label is skipped.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/reactive/IObservable.h"
#include "engine/ui/Text.h"

namespace VornExtensions {

template <class T>
[[nodiscard]] Engine::DisposablePtr SubscribeToText(const Engine::IObservable<T>& source,
                                                    Engine::UI::Text* text,
                                                    std::function<std::string(const T&)> selector) {
    return source.Subscribe(
        [label = Engine::Ref<Engine::UI::Text>(text), selector = std::move(selector)](const T& x) {
            if (label) label->text = selector(x);
        });
}

}  // namespace VornExtensions
