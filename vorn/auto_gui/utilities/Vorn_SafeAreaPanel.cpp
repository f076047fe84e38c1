// The library's safe-area panel.
#include "vorn/auto_gui/utilities/Vorn_SafeAreaPanel.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "vorn/auto_gui/screens/GUIAPIConfigurator.h"

void Vorn_SafeAreaPanel::DependencyInjection(
    VornExtensions::AutoGUI::Settings::GUIAPIConfigurator* configurator) {
    // Kept as a raw pointer that the panel does not own or delete; it is null until this call.
    guiAPIConfigurator = configurator;
}

void Vorn_SafeAreaPanel::InjectDependencies(Engine::Container& container) {
    container.Inject(*this);
}

void Vorn_SafeAreaPanel::Awake() {
    // The panel keeps a reference to the RectTransform that it asks for here.
    _rectTransform = gameObject()->ReplaceTransform<Engine::UI::RectTransform>();
}
