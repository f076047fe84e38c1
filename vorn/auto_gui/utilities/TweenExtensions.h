// Tween helpers driven by AnimParams.
#pragma once

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "vorn/auto_gui/utilities/AnimParams.h"

namespace VornExtensions {

// A uniform scale tween to endValue on all three axes over params.Duration, eased by the custom
// curve when params.CustomEase is on (and a curve is given), else by params.StandardEase.
Engine::Tween ScaleTo(Engine::Transform* target, float endValue, const AnimParams& params);

}  // namespace VornExtensions
