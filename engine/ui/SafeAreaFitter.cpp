// Anchors from the safe area.
#include "engine/ui/SafeAreaFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace Engine::UI {

std::pair<glm::vec2, glm::vec2> SafeAreaFitter::AnchorsFor(const Rect& safeArea, glm::vec2 screenSize) {
    // A screen without area would mean dividing by zero; the anchors then span the whole parent.
    if (screenSize.x <= 0 || screenSize.y <= 0) return {glm::vec2(0), glm::vec2(1)};
    // A 1000 x 1800 area at (0, 100) on a 1000 x 2000 screen gives (0, 0.05) and (1, 0.95).
    return {safeArea.min() / screenSize, safeArea.max() / screenSize};
}

void SafeAreaFitter::Apply() {
    // Keeps the raw inputs, not AreaToFit's result, because LateUpdate compares these to notice a
    // change.
    appliedArea = ScreenSafeArea();
    appliedScreen = ScreenSize();
    auto [min, max] = AnchorsFor(AreaToFit(appliedArea, appliedScreen), appliedScreen);
    gameObject()->ReplaceTransform<RectTransform>()->SetAnchors(min, max);
}

void SafeAreaFitter::LateUpdate() {
    if (followChanges && (ScreenSafeArea() != appliedArea || ScreenSize() != appliedScreen)) Apply();
}

}  // namespace Engine::UI
