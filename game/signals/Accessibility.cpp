// The reduced-motion switch.
#include "game/signals/Accessibility.h"

namespace Stackfold::Accessibility {

namespace {
// Holds one process-wide flag, false until set, which the getter and the setter reach through the
// same reference.
bool& Reduced() {
    static bool reduced = false;
    return reduced;
}
}  // namespace

bool ReducedMotion() {
    return Reduced();
}

void SetReducedMotion(bool on) {
    Reduced() = on;
}

}  // namespace Stackfold::Accessibility
