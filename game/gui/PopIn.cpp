// The pop-in scale.
#include "game/gui/PopIn.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Stackfold {

void PopIn::OnEnable() {
    transform()->SetLocalScale(glm::vec3(fromScale));
    // Real time, so the pop plays the same while the game's time scale is changed.
    pop = Engine::Tweens::Scale(transform(), 1.0f, duration)
              .SetEase(Engine::Ease::OutBack, 2.2f)
              .SetDelay(delay)
              .SetUpdate(true);
}

void PopIn::OnDisable() {
    if (pop.IsActive()) pop.Kill(false);
    transform()->SetLocalScale(glm::vec3(1.0f));
}

}  // namespace Stackfold
