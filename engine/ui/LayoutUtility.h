// Reads the combined layout sizes of an object from all its layout elements (texts, images, groups,
// LayoutElement overrides). Layout groups and size fitters use it.
#pragma once

#include "engine/ui/RectTransform.h"

namespace Engine::UI {

struct LayoutUtility {
    static float GetMinSize(const RectTransform* rt, Axis axis);
    static float GetPreferredSize(const RectTransform* rt, Axis axis);  // never below the min size
    static float GetFlexibleSize(const RectTransform* rt, Axis axis);
    static bool IgnoresLayout(const RectTransform* rt);
};

}  // namespace Engine::UI
