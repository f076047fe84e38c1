// Arranges the active children of its object in a row or a column: padding, spacing, alignment,
// and whether it sets the children's sizes (from their min, preferred and flexible sizes) and
// stretches them. Reports its own sizes, so groups nest and a ContentSizeFitter can fit it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    static Padding All(float v) { return {v, v, v, v}; }
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class HorizontalOrVerticalLayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    Padding padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }
    // One override serves both interfaces.
    void AddLayoutInputs(LayoutFingerprint& f) const override {
        for (float v : {padding.left, padding.right, padding.top, padding.bottom, spacing}) f.Add(v);
        f.Add(static_cast<int>(childAlignment));
        for (bool v : {childControlWidth, childControlHeight, childForceExpandWidth, childForceExpandHeight})
            f.Add(v);
    }

    float minWidth() const override { return totalMin[0]; }
    float preferredWidth() const override { return totalPreferred[0]; }
    float flexibleWidth() const override { return totalFlexible[0]; }
    float minHeight() const override { return totalMin[1]; }
    float preferredHeight() const override { return totalPreferred[1]; }
    float flexibleHeight() const override { return totalFlexible[1]; }
    int layoutPriority() const override { return 0; }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : isVertical(vertical) {}

private:
    RectTransform* rectTransform() const { return gameObject()->ReplaceTransform<RectTransform>(); }
    std::vector<RectTransform*> LayoutChildren() const;
    void CalcAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);
    void ChildSizes(RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;
    float AlignmentOnAxis(int axis) const;  // 0 start (left or top), 0.5 middle, 1 end
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    static void SetChildAlongAxis(RectTransform* child, int axis, float position, float size);

    bool isVertical;
    float totalMin[2] = {0, 0};
    float totalPreferred[2] = {0, 0};
    float totalFlexible[2] = {0, 0};
};

}  // namespace Engine::UI
