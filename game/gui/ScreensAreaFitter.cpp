// The screens' part of the screen and their scale.
#include "game/gui/ScreensAreaFitter.h"

#include "engine/platform/Screen.h"
#include "game/gui/HudLayout.h"

namespace Stackfold {

Engine::UI::Rect ScreensAreaFitter::AreaToFit(const Engine::UI::Rect& safeArea, glm::vec2 screenSize) {
    const Engine::PixelRect area = HudLayout::ScreensArea(screenSize, Engine::Screen::safeArea);
    if (scaler) {
        scaler->uiScaleMode = Engine::UI::ScaleMode::ConstantPixelSize;
        scaler->scaleFactor = HudLayout::CanvasScale(screenSize, Engine::Screen::safeArea);
    }
    if (!HudLayout::IsSideways(screenSize)) return safeArea;
    // The UI measures from the bottom-left, y up.
    return {area.x, screenSize.y - area.Bottom(), area.width, area.height};
}

}  // namespace Stackfold
