// Lays a game screen out in the part of the screen HudLayout gives the screens (the whole safe
// area upright, its left column sideways) and sets the screen canvas's scale to match, again
// whenever the screen or its safe area changes (a phone turned, a window resized).
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/SafeAreaFitter.h"

namespace Stackfold {

class ScreensAreaFitter : public Engine::UI::SafeAreaFitter {
public:
    // The screen canvas's scaler, which this fitter drives.
    Engine::Ref<Engine::UI::CanvasScaler> scaler;

protected:
    Engine::UI::Rect AreaToFit(const Engine::UI::Rect& safeArea, glm::vec2 screenSize) override;
};

}  // namespace Stackfold
