// The layout pass over one canvas tree: sizes are gathered bottom-up and set top-down, first for
// widths, then for heights; positions follow last. Root canvases run it in the Layout frame phase.
#pragma once

#include <cstdint>

namespace Engine::UI {

class RectTransform;

struct LayoutRebuilder {
    static void Rebuild(RectTransform* root);
    // A number that changes whenever something the pass reads changes: the active objects and their
    // order, rectangles and local poses, enabled layout components and their inputs. Equal
    // fingerprints mean a new pass would change nothing.
    static std::uint64_t Fingerprint(RectTransform* root);
};

}  // namespace Engine::UI
