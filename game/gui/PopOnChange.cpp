// The punch on a change of text.
#include "game/gui/PopOnChange.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Stackfold {

void PopOnChange::OnEnable() {
    seen = false;  // a screen shown again starts from what it shows then
}

void PopOnChange::LateUpdate() {
    if (!watched) return;
    const std::string& text = watched->text;
    if (seen && text == shown) return;
    const bool changed = seen;
    shown = text;
    seen = true;
    if (!changed) return;
    ++pops;
    if (pop.IsActive()) pop.Kill(false);
    transform()->SetLocalScale(glm::vec3(punchScale));
    pop = Engine::Tweens::Scale(transform(), 1.0f, duration)
              .SetEase(Engine::Ease::OutBack, 2.0f)
              .SetUpdate(true);
}

void PopOnChange::OnDisable() {
    if (pop.IsActive()) pop.Kill(false);
    transform()->SetLocalScale(glm::vec3(1.0f));
}

}  // namespace Stackfold
