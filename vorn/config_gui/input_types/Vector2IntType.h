// The editor of glm::ivec2 console variables: x and y inputs, each parsed as a whole
// number at the end of its edit. Its value record is Vector2IntSerialize, {"value":{"x":1,"y":2}}.
#pragma once

#include "vorn/config_gui/input_types/VectorInput.h"

namespace VornExtensions::ConfigGUI {

class Vector2IntType : public VectorInput<glm::ivec2, Vector2IntSerialize, 2> {
public:
    Engine::Ref<Engine::UI::InputField> xInput, yInput;

protected:
    Engine::UI::InputField* InputAt(int component) const override {
        return component == 0 ? xInput.Get() : yInput.Get();
    }
};

}  // namespace VornExtensions::ConfigGUI
