// Scale tweens from animation parameters.
#include "vorn/auto_gui/utilities/TweenExtensions.h"

#include "engine/tween/Tweens.h"

namespace VornExtensions {

// Creates the scale tween and then chooses its ease; with CustomEase on but no curve set it falls
// back to StandardEase, so an empty function is not passed on.
Engine::Tween ScaleTo(Engine::Transform* target, float endValue, const AnimParams& params) {
    Engine::Tween tween = Engine::Tweens::Scale(target, glm::vec3(endValue), params.Duration);
    if (params.CustomEase && params.AnimationCurve)
        tween.SetEase(params.AnimationCurve);
    else
        tween.SetEase(params.StandardEase);
    return tween;
}

}  // namespace VornExtensions
