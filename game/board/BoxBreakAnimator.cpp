// The box's break animation.
#include "game/board/BoxBreakAnimator.h"

#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace Stackfold {

void BoxBreakAnimator::OnEnable() {
    Engine::Transform* target = crate ? crate : transform();
    const glm::vec3 rest = target->localScale();
    // The swell and the shake share the first 0.18 s, then the shrink takes 0.42 s. Together they
    // fill Duration, which must stay below Box::DestroyDelay or the object would vanish
    // mid-animation.
    Engine::Sequence::Create()
        .Append(Engine::Tweens::Scale(target, rest * 1.15f, Duration * 0.3f).SetEase(Engine::Ease::OutQuad))
        .Join(Engine::Tweens::ShakeRotation(target, Duration * 0.3f, glm::vec3(0, 0, 12), 14, 90))
        .Append(Engine::Tweens::Scale(target, glm::vec3(0), Duration * 0.7f).SetEase(Engine::Ease::InBack))
        .SetTarget(target);
}

}  // namespace Stackfold
