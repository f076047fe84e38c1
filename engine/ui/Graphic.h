// The base of everything a canvas draws (Image, Text, the input caret): a colour, whether it takes
// rays, and Populate, which turns it into UI draw commands. Selectables tint it through stateTint.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace Engine::UI {

class Graphic : public Component {
public:
    Rgba color{1.0f};
    bool raycastTarget = true;
    // Multiplies `color`; owned by the Selectable that uses this graphic as its target.
    Rgba stateTint{1.0f};
    // A looping decoration: drawn over every canvas (RenderFrame::decorationLayers).
    bool decoration = false;

    RectTransform* rectTransform() const { return gameObject()->ReplaceTransform<RectTransform>(); }
    Rgba DrawColor() const { return color * stateTint; }

    virtual void Populate(UiDrawContext& context) const = 0;
    // Whether a point in the graphic's local space hits it; the whole rectangle by default.
    virtual bool HitTest(glm::vec2 localPoint) const { return rectTransform()->rect().Contains(localPoint); }
};

}  // namespace Engine::UI
