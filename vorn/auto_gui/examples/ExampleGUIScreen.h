// A demonstration screen: its close button removes the screen through the controller.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "vorn/auto_gui/extensions/IInjectable.h"

class GUIScreen;

namespace VornExtensions::AutoGUI {

class ScreenController;

namespace Examples {

class ExampleGUIScreen : public Engine::Component, public Extensions::IInjectable {
public:
    Engine::Ref<Engine::UI::Button> CloseButton;

    void DependencyInjection(ScreenController* controller) { screenController = controller; }
    void InjectDependencies(Engine::Container& container) override;

protected:
    void Awake() override;

private:
    Engine::Ref<GUIScreen> screen;
    ScreenController* screenController = nullptr;
};

}  // namespace Examples
}  // namespace VornExtensions::AutoGUI
