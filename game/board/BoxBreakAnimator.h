// The break animation of a box: disabled on the template, enabled by Box::DestroyMe. The crate
// jolts, swells a little and shrinks away before the box's object is destroyed.
#pragma once

#include "engine/core/Component.h"

namespace Stackfold {

class BoxBreakAnimator : public Engine::Component {
public:
    // The whole animation; the box is destroyed a little later.
    static constexpr float Duration = 0.6f;
    // What shrinks: the crate's picture (its extra layers are children of it).
    Engine::Transform* crate = nullptr;

protected:
    void OnEnable() override;
};

}  // namespace Stackfold
