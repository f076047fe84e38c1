// Keeps a screen's content inside the device's safe area: before its first frame it sets its
// rectangle's anchors from the safe area. Later orientation changes are not followed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "vorn/auto_gui/extensions/IInjectable.h"

namespace VornExtensions::AutoGUI::Settings {
class GUIAPIConfigurator;
}

class Vorn_SafeAreaPanel : public Engine::Component, public VornExtensions::AutoGUI::Extensions::IInjectable {
public:
    void DependencyInjection(VornExtensions::AutoGUI::Settings::GUIAPIConfigurator* configurator);
    void InjectDependencies(Engine::Container& container) override;

    // Anchors that cover `safeArea` (pixels, origin bottom-left) on a screen of the given size.
    static void AnchorsFor(const Engine::UI::Rect& safeArea, int screenWidth, int screenHeight,
                           glm::vec2& anchorMin, glm::vec2& anchorMax);

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
    VornExtensions::AutoGUI::Settings::GUIAPIConfigurator* guiAPIConfigurator = nullptr;
};
