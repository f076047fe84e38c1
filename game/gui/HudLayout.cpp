// The free band between the HUD and the booster area.
#include "game/gui/HudLayout.h"

#include "engine/ui/CanvasScaler.h"
#include "vorn/auto_gui/extensions/GUICanvasScaler.h"

namespace Stackfold::HudLayout {

glm::vec2 FreeBand(glm::vec2 screenSize, const Engine::PixelRect& safeArea, bool withBanner) {
    // The same scale as a screen canvas (ScreenParts::MakeScreen) gets on this screen.
    Engine::UI::CanvasScaler scaler;
    scaler.referenceResolution = {1080, 1920};
    scaler.screenMatchMode = Engine::UI::ScreenMatchMode::MatchWidthOrHeight;
    scaler.matchWidthOrHeight = VornExtensions::AutoGUI::Extensions::GUICanvasScaler{}.MatchFor(
        static_cast<int>(screenSize.x), static_cast<int>(screenSize.y));
    const float scale = scaler.ScaleFactorFor(screenSize);

    const bool hasSafeArea = safeArea.width > 0 && safeArea.height > 0;
    const float safeTop = hasSafeArea ? screenSize.y - safeArea.y : screenSize.y;
    const float safeBottom = hasSafeArea ? screenSize.y - safeArea.Bottom() : 0.0f;
    return {safeBottom + BoosterAreaTop * scale, safeTop - (withBanner ? BannerBottom : HudBottom) * scale};
}

}  // namespace Stackfold::HudLayout
