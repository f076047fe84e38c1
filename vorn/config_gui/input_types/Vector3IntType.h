// The editor of glm::ivec3 console variables: x, y and z inputs, each parsed as a whole
// number at the end of its edit. Its value record is Vector3IntSerialize, {"value":{"x":1,"y":2,"z":3}}.
#pragma once

#include "vorn/config_gui/input_types/VectorInput.h"

namespace VornExtensions::ConfigGUI {

class Vector3IntType : public VectorInput<glm::ivec3, Vector3IntSerialize, 3> {
public:
    Engine::Ref<Engine::UI::InputField> xInput, yInput, zInput;

protected:
    Engine::UI::InputField* InputAt(int component) const override {
        return component == 0 ? xInput.Get() : component == 1 ? yInput.Get() : zInput.Get();
    }
};

}  // namespace VornExtensions::ConfigGUI
