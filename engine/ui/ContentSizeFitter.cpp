// Applies the fitted size along one axis, keeping the anchors.
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine::UI {

void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    auto* rt = gameObject()->ReplaceTransform<RectTransform>();
    Axis a = static_cast<Axis>(axis);
    float size =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, a) : LayoutUtility::GetPreferredSize(rt, a);
    rt->SetSizeWithCurrentAnchors(a, size);
}

}  // namespace Engine::UI
