// Keeps a screen's content inside the device's safe area: before its first frame it sets its
// rectangle's anchors from the safe area, and again whenever the safe area or the screen changes (a
// phone's browser turns the page with the phone, which the game cannot stop). The anchoring itself
// is the UI toolkit's safe-area fitter; this panel adds the library's injection.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"
#include "vorn/auto_gui/extensions/IInjectable.h"

namespace VornExtensions::AutoGUI::Settings {
class GUIAPIConfigurator;
}

class Vorn_SafeAreaPanel : public Engine::UI::SafeAreaFitter,
                           public VornExtensions::AutoGUI::Extensions::IInjectable {
public:
    Vorn_SafeAreaPanel() { followChanges = true; }

    void DependencyInjection(VornExtensions::AutoGUI::Settings::GUIAPIConfigurator* configurator);
    void InjectDependencies(Engine::Container& container) override;

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
    VornExtensions::AutoGUI::Settings::GUIAPIConfigurator* guiAPIConfigurator = nullptr;
};
