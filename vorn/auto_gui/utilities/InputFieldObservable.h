// An input field's text as an observable: each subscriber gets the current text at once, then
// every changed text. Input modules feed commands from it.
#pragma once

#include <memory>
#include <string>

#include "engine/reactive/IObservable.h"
#include "engine/ui/InputField.h"

namespace VornExtensions {

std::shared_ptr<const Engine::IObservable<std::string>> OnValueChangedAsObservable(
    Engine::UI::InputField* inputField);

}  // namespace VornExtensions
