// Reduced motion, as the player set it in the settings: no camera shake, short flights to the
// goals, no bobbing. The game flow sets it from the progress flags; the effects read it when they
// start (as the haptics read their own switch).
#pragma once

namespace Stackfold::Accessibility {

bool ReducedMotion();
void SetReducedMotion(bool on);

}  // namespace Stackfold::Accessibility
