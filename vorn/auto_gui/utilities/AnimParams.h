// A tween's timing as designers set it: a duration and either a standard ease or a custom curve.
// ScaleTo (TweenExtensions.h) plays one on a transform; the dock's show and hide use it.
#pragma once

#include <functional>

#include "engine/tween/Ease.h"

namespace VornExtensions {

struct AnimParams {
    bool CustomEase = false;
    Engine::Ease StandardEase = Engine::DefaultEase;
    float Duration = 0.3f;
    // Maps 0..1 to the eased fraction; used while CustomEase is on.
    std::function<float(float)> AnimationCurve;
};

}  // namespace VornExtensions
