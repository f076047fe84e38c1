// An editor of a vector with one text input per component (the four vector editors): each input
// shows its component, and the end of its edit parses the text into that component only.
#pragma once

#include <array>
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/InputField.h"
#include "vorn/config_gui/TypedInput.h"

namespace VornExtensions::ConfigGUI {

template <class T, class R, int N>
class VectorInput : public TypedInput<T, R> {
public:
    using Scalar = typename T::value_type;

    void OnEndEdit(int component, const std::string& text) {
        this->TakeEdit([&] { this->currentValue[component] = Parse(text); });
    }

protected:
    virtual Engine::UI::InputField* InputAt(int component) const = 0;

    void Awake() override {
        for (int i = 0; i < N; ++i)
            if (Engine::UI::InputField* input = InputAt(i))
                edits[i] =
                    input->onEndEdit.Subscribe([this, i](const std::string& text) { OnEndEdit(i, text); });
    }

    void ShowValue() override {
        for (int i = 0; i < N; ++i)
            if (Engine::UI::InputField* input = InputAt(i))
                input->SetTextWithoutNotify(Format(this->currentValue[i]));
    }

private:
    static Scalar Parse(const std::string& text) {
        if constexpr (std::is_same_v<Scalar, int>)
            return ParseInt(text);
        else
            return ParseFloat(text);
    }
    static std::string Format(Scalar value) {
        if constexpr (std::is_same_v<Scalar, int>)
            return FormatInt(value);
        else
            return FormatFloat(value);
    }

    std::array<Engine::EventSubscription, N> edits;
};

}  // namespace VornExtensions::ConfigGUI
