// Safe-area anchors.
#include "vorn/auto_gui/utilities/Vorn_SafeAreaPanel.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/Screen.h"
#include "vorn/auto_gui/screens/GUIAPIConfigurator.h"

// Fits the panel to the safe area in two steps: Awake swaps the object's transform for a
// RectTransform, and Start, which runs later, computes the anchors and applies them once.
void Vorn_SafeAreaPanel::DependencyInjection(
    VornExtensions::AutoGUI::Settings::GUIAPIConfigurator* configurator) {
    guiAPIConfigurator = configurator;
}

void Vorn_SafeAreaPanel::InjectDependencies(Engine::Container& container) {
    container.Inject(*this);
}

// Anchors are fractions of the screen: on 1000 x 2000 pixels, an area from (0, 100) to (1000,
// 1900) gives (0, 0.05) and (1, 0.95).
void Vorn_SafeAreaPanel::AnchorsFor(const Engine::UI::Rect& safeArea, int screenWidth, int screenHeight,
                                    glm::vec2& anchorMin, glm::vec2& anchorMax) {
    std::tie(anchorMin, anchorMax) = Engine::UI::SafeAreaFitter::AnchorsFor(
        safeArea, {static_cast<float>(screenWidth), static_cast<float>(screenHeight)});
}

void Vorn_SafeAreaPanel::Awake() {
    _rectTransform = gameObject()->ReplaceTransform<Engine::UI::RectTransform>();
}

void Vorn_SafeAreaPanel::Start() {
    // Without a positive screen size there is nothing to take fractions of, so the anchors stay as
    // they were.
    if (!_rectTransform || Engine::Screen::width <= 0 || Engine::Screen::height <= 0) return;
    glm::vec2 anchorMin, anchorMax;
    AnchorsFor(Engine::UI::ScreenSafeArea(), Engine::Screen::width, Engine::Screen::height, anchorMin,
               anchorMax);
    _rectTransform->SetAnchors(anchorMin, anchorMax);
}
