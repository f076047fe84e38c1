// The part all eight typed editors share: the current value of type T, the label, the conversion
// of dynamically typed values, the value record R and its file, and taking an edit (a failed parse
// keeps the previous value, shows it again and goes to the engine log).
#pragma once

#include <functional>
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTheme.h"
#include "vorn/config_gui/GUIInputConfig.h"
#include "vorn/config_gui/NumberText.h"

namespace VornExtensions::ConfigGUI {

template <class T, class R>
class TypedInput : public GUIInputConfig {
public:
    using ValueType = T;
    using Record = R;

    T currentValue{};
    Engine::Ref<Engine::UI::Text> fieldName;

    FieldType GetInputType() const override { return FieldType::Of<T>(); }

    // Throws std::invalid_argument for a value of another type.
    static T GetValue(const std::any& value) {
        if (const T* typed = std::any_cast<T>(&value)) return *typed;
        throw std::invalid_argument("An editor of " + FieldTypeFullName<T>() +
                                    " values was given a value of type " +
                                    (value.has_value() ? Engine::Demangle(value.type().name()) : "nothing"));
    }

    void SetInputField(const std::any& value, const std::string& label) override {
        currentValue = GetValue(value);
        shownLabel = label;
        ShowLabel();
        ShowValue();
    }

    void ShowProblem(const std::string& reason) override {
        problem = reason;
        ShowLabel();
    }

    std::any GetInputField() const override { return currentValue; }

    void SaveFieldInPrefs(const std::any& value, const std::string& name, const std::string& path) override {
        R record;
        record.value = GetValue(value);
        SaveData(std::optional<R>(record), name, path);
    }

    std::any LoadFieldFromPrefs(const std::string& name, const std::string& path) override {
        std::optional<R> record = ReadData<R>(name, path);
        if (!record) return {};
        if constexpr (std::is_same_v<R, StringSerialize>) {
            if (!record->value) return {};
            return *record->value;
        } else {
            return record->value;
        }
    }

    bool SameValue(const std::any& a, const std::any& b) const override { return GetValue(a) == GetValue(b); }

protected:
    // Puts currentValue into the controls.
    virtual void ShowValue() = 0;

    // The label, and under it in the danger colour the reason a save refused the value.
    void ShowLabel() {
        if (!fieldName) return;
        const Engine::UI::UiTheme& theme = Engine::UI::UiTheme::Current();
        if (!labelSize) labelSize = fieldName->fontSize;
        fieldName->text = problem.empty() ? shownLabel : shownLabel + "\n" + problem;
        fieldName->color = problem.empty() ? theme.text : theme.danger.lip;
        // The reason takes a few lines of the row: in the smaller size it fits beside the input.
        fieldName->fontSize = problem.empty() ? *labelSize : theme.smallSize;
    }

    // Runs one edit; a parse error leaves the value as it was.
    void TakeEdit(const std::function<void()>& parseAndStore) {
        try {
            parseAndStore();
        } catch (const ParseError& error) {
            Engine::Debug::LogException(error);
            ShowValue();
        }
    }

private:
    std::string shownLabel;
    std::optional<float> labelSize;
};

}  // namespace VornExtensions::ConfigGUI
