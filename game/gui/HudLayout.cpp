// The screens' area and scale and the part they leave to the board.
#include "game/gui/HudLayout.h"

#include <algorithm>

#include "engine/ui/CanvasScaler.h"
#include "vorn/auto_gui/extensions/GUICanvasScaler.h"

namespace Stackfold::HudLayout {

namespace {

Engine::PixelRect SafeOrWhole(glm::vec2 screenSize, const Engine::PixelRect& safeArea) {
    if (safeArea.width > 0 && safeArea.height > 0) return safeArea;
    return {0, 0, screenSize.x, screenSize.y};
}

}  // namespace

bool IsSideways(glm::vec2 screenSize) {
    return screenSize.y > 0 && screenSize.x > SidewaysAspect * screenSize.y;
}

Engine::PixelRect ScreensArea(glm::vec2 screenSize, const Engine::PixelRect& safeArea) {
    const Engine::PixelRect safe = SafeOrWhole(screenSize, safeArea);
    if (!IsSideways(screenSize)) return safe;
    // As wide as the phone is upright (its height now), so text keeps its upright size.
    return {safe.x, safe.y, std::min(screenSize.y, screenSize.x * 0.5f), safe.height};
}

float CanvasScale(glm::vec2 screenSize, const Engine::PixelRect& safeArea) {
    if (IsSideways(screenSize)) return ScreensArea(screenSize, safeArea).width / ReferenceWidth;
    // Upright: the canvas scaler's own blend at the 1080 x 1920 reference.
    Engine::UI::CanvasScaler scaler;
    scaler.referenceResolution = {ReferenceWidth, 1920};
    scaler.screenMatchMode = Engine::UI::ScreenMatchMode::MatchWidthOrHeight;
    scaler.matchWidthOrHeight = VornExtensions::AutoGUI::Extensions::GUICanvasScaler{}.MatchFor(
        static_cast<int>(screenSize.x), static_cast<int>(screenSize.y));
    return scaler.ScaleFactorFor(screenSize);
}

glm::vec4 FreeArea(glm::vec2 screenSize, const Engine::PixelRect& safeArea, bool withBanner) {
    const Engine::PixelRect safe = SafeOrWhole(screenSize, safeArea);
    const float safeTop = screenSize.y - safe.y;
    const float safeBottom = screenSize.y - safe.Bottom();
    if (IsSideways(screenSize)) {
        const Engine::PixelRect screens = ScreensArea(screenSize, safeArea);
        return {screens.x + screens.width, safeBottom, safe.x + safe.width, safeTop};
    }
    const float scale = CanvasScale(screenSize, safeArea);
    return {0.0f, safeBottom + BoosterAreaTop * scale, screenSize.x,
            safeTop - (withBanner ? BannerBottom : HudBottom) * scale};
}

}  // namespace Stackfold::HudLayout
