// Draws an input field's caret and selection highlight over its text. The input field builder
// puts it on a child of the text object, so it shares the text's position and scrolling.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

class InputField;

class InputCaret : public Graphic {
public:
    Ref<InputField> field;

    InputCaret() { raycastTarget = false; }
    void Populate(UiDrawContext& context) const override;
};

}  // namespace Engine::UI
