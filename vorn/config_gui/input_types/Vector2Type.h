// The editor of glm::vec2 console variables: x and y inputs, each parsed as a decimal
// number at the end of its edit. Its value record is Vector2Serialize, {"value":{"x":1.0,"y":2.0}}.
#pragma once

#include "vorn/config_gui/input_types/VectorInput.h"

namespace VornExtensions::ConfigGUI {

class Vector2Type : public VectorInput<glm::vec2, Vector2Serialize, 2> {
public:
    Engine::Ref<Engine::UI::InputField> xInput, yInput;

protected:
    Engine::UI::InputField* InputAt(int component) const override {
        return component == 0 ? xInput.Get() : yInput.Get();
    }
};

}  // namespace VornExtensions::ConfigGUI
