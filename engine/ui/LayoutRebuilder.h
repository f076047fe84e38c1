// The layout pass over one canvas tree: sizes are gathered bottom-up and set top-down, first for
// widths, then for heights; positions follow last. Root canvases run it in the Layout frame phase.
#pragma once

namespace Engine::UI {

class RectTransform;

struct LayoutRebuilder {
    static void Rebuild(RectTransform* root);
};

}  // namespace Engine::UI
