// The example screen and its template.
#include "vorn/auto_gui/examples/ExampleGUIScreen.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "vorn/auto_gui/screens/GUIScreen.h"
#include "vorn/auto_gui/screens/ScreenController.h"

namespace VornExtensions::AutoGUI::Examples {

void ExampleGUIScreen::InjectDependencies(Engine::Container& container) {
    container.Inject(*this);
}

void ExampleGUIScreen::Awake() {
    screen = GetComponent<GUIScreen>();
    if (!CloseButton) return;
    // The listener holds a Ref instead of a bare this, so a click that arrives after this
    // component was destroyed does nothing.
    CloseButton->onClick.AddListener([self = Engine::Ref<ExampleGUIScreen>(this)] {
        // The screen kind is read at the click, not in Awake, so the controller gets the value
        // current at that moment.
        if (self && self->screen && self->screenController)
            self->screenController->RemoveGUIScreen(self->screen->GUIScreenType);
    });
}

}  // namespace VornExtensions::AutoGUI::Examples
