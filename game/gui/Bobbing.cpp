// The endless up-and-down of a hint, on the anchored position so the layout keeps it in place.
#include "game/gui/Bobbing.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/signals/Accessibility.h"

namespace Stackfold {

void Bobbing::OnEnable() {
    auto* rect = gameObject()->ReplaceTransform<Engine::UI::RectTransform>();
    rest = rect->anchoredPosition();
    lift = 0.0f;
    if (Accessibility::ReducedMotion()) return;  // the hint stays still
    // While it bobs, its picture is a decoration: it moves over a still screen without redrawing it.
    if (auto* graphic = gameObject()->GetComponent<Engine::UI::Graphic>()) graphic->decoration = true;
    bob = Engine::Tweens::To<float>(
              Engine::Ref<Engine::Object>(this), [this] { return lift; }, [this](float v) { SetLift(v); },
              height, period)
              .SetEase(Engine::Ease::InOutSine)
              .SetLoops(-1, Engine::LoopType::Yoyo)
              .SetUpdate(true);
}

void Bobbing::OnDisable() {
    if (bob.IsActive()) bob.Kill(false);
    SetLift(0.0f);
    if (auto* graphic = gameObject()->GetComponent<Engine::UI::Graphic>()) graphic->decoration = false;
}

void Bobbing::SetLift(float value) {
    lift = value;
    gameObject()->ReplaceTransform<Engine::UI::RectTransform>()->SetAnchoredPosition(rest +
                                                                                     glm::vec2(0, lift));
}

}  // namespace Stackfold
