// An editor of one value in one text input (IntType, FloatType, StringType): the input shows the
// value as text, and the end of an edit parses the text into the value.
#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/ui/InputField.h"
#include "vorn/config_gui/TypedInput.h"

namespace VornExtensions::ConfigGUI {

template <class T, class R>
class ScalarInput : public TypedInput<T, R> {
public:
    Engine::Ref<Engine::UI::InputField> valueInput;

    // What the end of an edit does with the input's text (the editor's input path).
    void OnEndEdit(const std::string& text) {
        this->TakeEdit([&] { this->currentValue = Parse(text); });
    }

protected:
    void Awake() override {
        if (valueInput)
            edit = valueInput->onEndEdit.Subscribe([this](const std::string& text) { OnEndEdit(text); });
    }

    void ShowValue() override {
        if (valueInput) valueInput->SetTextWithoutNotify(Format(this->currentValue));
    }

private:
    static T Parse(const std::string& text) {
        if constexpr (std::is_same_v<T, int>)
            return ParseInt(text);
        else if constexpr (std::is_same_v<T, float>)
            return ParseFloat(text);
        else
            return text;
    }
    static std::string Format(const T& value) {
        if constexpr (std::is_same_v<T, int>)
            return FormatInt(value);
        else if constexpr (std::is_same_v<T, float>)
            return FormatFloat(value);
        else
            return value;
    }

    Engine::EventSubscription edit;
};

}  // namespace VornExtensions::ConfigGUI
