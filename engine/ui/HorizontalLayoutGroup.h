// Lines the children up left to right; by default they fill the height and keep their preferred widths.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine::UI {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) { childForceExpandHeight = true; }
};

}  // namespace Engine::UI
