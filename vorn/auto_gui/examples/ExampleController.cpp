// The example controller's two requests.
#include "vorn/auto_gui/examples/ExampleController.h"

#include "engine/di/Container.h"
#include "vorn/auto_gui/screens/ScreenController.h"

namespace VornExtensions::AutoGUI::Examples {

// Requests the screen of kind screenType at Start or through Open, and drops it through Remove;
// both do nothing while no controller is set, so injection must precede Start.
void ExampleController::InjectDependencies(Engine::Container& container) {
    container.Inject(*this);
}

void ExampleController::Open() {
    if (screenController) screenController->GetGUIScreen(screenType, true, true);
}

void ExampleController::Remove() {
    if (screenController) screenController->RemoveGUIScreen(screenType);
}

}  // namespace VornExtensions::AutoGUI::Examples
