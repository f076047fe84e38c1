// The editor of glm::vec3 console variables: x, y and z inputs, each parsed as a decimal
// number at the end of its edit. Its value record is Vector3Serialize, {"value":{"x":1.0,"y":2.0,"z":3.0}}.
#pragma once

#include "vorn/config_gui/input_types/VectorInput.h"

namespace VornExtensions::ConfigGUI {

class Vector3Type : public VectorInput<glm::vec3, Vector3Serialize, 3> {
public:
    Engine::Ref<Engine::UI::InputField> xInput, yInput, zInput;

protected:
    Engine::UI::InputField* InputAt(int component) const override {
        return component == 0 ? xInput.Get() : component == 1 ? yInput.Get() : zInput.Get();
    }
};

}  // namespace VornExtensions::ConfigGUI
