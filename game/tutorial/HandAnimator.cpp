// Flags and the pressed and released poses of the pointing hand.
#include "game/tutorial/HandAnimator.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Stackfold {

// Stores named flags and tweens the target to the pressed or released pose when the Press flag
// changes. SetBool drops a value already stored, so repeating it doesn't restart the tweens.
void HandAnimator::SetBool(std::string_view name, bool value) {
    auto found = flags.find(name);
    if (found != flags.end() && found->second == value) return;
    flags[std::string(name)] = value;
    if (name == PressFlag) ShowPose();
}

bool HandAnimator::GetBool(std::string_view name) const {
    auto found = flags.find(name);
    return found != flags.end() && found->second;
}

void HandAnimator::ShowPose() {
    if (!Target) return;
    const bool pressed = GetBool(PressFlag);
    // The old tweens end first, or they would keep writing the same position and scale.
    moveTween.Kill();
    scaleTween.Kill();
    moveTween = Engine::Tweens::LocalMove(Target, pressed ? PressedOffset : ReleasedOffset, PoseDuration);
    scaleTween = Engine::Tweens::Scale(Target, pressed ? PressedScale : ReleasedScale, PoseDuration);
}

}  // namespace Stackfold
