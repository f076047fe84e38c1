// Stacks the children top to bottom; by default they fill the width and keep their preferred heights.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine::UI {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) { childForceExpandWidth = true; }
};

}  // namespace Engine::UI
