// The aspect-ratio choice of the canvas scaler's match.
#include "vorn/auto_gui/extensions/GUICanvasScaler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Screen.h"

namespace VornExtensions::AutoGUI::Extensions {

float GUICanvasScaler::MatchFor(int screenWidth, int screenHeight) const {
    // A zero or negative height skips the division and takes standardMatch.
    if (screenHeight <= 0) return standardMatch;
    float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    // A 1080x1920 screen gives 0.5625, just above the limit, so it takes ipadMatch; 1080x2340
    // gives about 0.46 and takes standardMatch.
    return aspect > 0.56f ? ipadMatch : standardMatch;
}

void GUICanvasScaler::Awake() {
    if (!canvasScaler) canvasScaler = GetComponent<Engine::UI::CanvasScaler>();
    if (canvasScaler)
        canvasScaler->matchWidthOrHeight = MatchFor(Engine::Screen::width, Engine::Screen::height);
}

}  // namespace VornExtensions::AutoGUI::Extensions
