// A demonstration of the screen controller: opens its screen kind at start and removes it on
// request. The starting point for a scene's own screen flow.
#pragma once

#include "engine/core/Component.h"
#include "vorn/auto_gui/extensions/IInjectable.h"
#include "vorn/auto_gui/screens/GUIScreenType.h"

namespace VornExtensions::AutoGUI {

class ScreenController;

namespace Examples {

class ExampleController : public Engine::Component, public Extensions::IInjectable {
public:
    GUIScreenType screenType = GUIScreenType::Example;

    void DependencyInjection(ScreenController* controller) { screenController = controller; }
    void InjectDependencies(Engine::Container& container) override;

    void Open();
    void Remove();

protected:
    void Start() override { Open(); }

private:
    ScreenController* screenController = nullptr;
};

}  // namespace Examples
}  // namespace VornExtensions::AutoGUI
