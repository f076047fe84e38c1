// The example screen and its template.
#include "vorn/auto_gui/examples/ExampleGUIScreen.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/ui/UiBuilder.h"
#include "vorn/auto_gui/examples/GUIScreenBuilder.h"
#include "vorn/auto_gui/screens/GUIScreen.h"
#include "vorn/auto_gui/screens/ScreenController.h"

namespace VornExtensions::AutoGUI::Examples {

// Builds the example screen's template and wires its close button, so that a click asks the
// controller to remove the screen kind found on the same object.
void ExampleGUIScreen::InjectDependencies(Engine::Container& container) {
    container.Inject(*this);
}

void ExampleGUIScreen::Awake() {
    screen = GetComponent<GUIScreen>();
    if (!CloseButton) return;
    // The listener holds a Ref, so a click after this component is destroyed does nothing. Screen
    // and controller are tested at the click, so the controller may be injected after Awake.
    CloseButton->onClick.AddListener([self = Engine::Ref<ExampleGUIScreen>(this)] {
        if (self && self->screen && self->screenController)
            self->screenController->RemoveGUIScreen(self->screen->GUIScreenType);
    });
}

Engine::Template<GUIScreen> ExampleGUIScreen::Template() {
    return GUIScreenBuilder::MakeTemplate(
        "ExampleScreen", GUIScreenType::Example, [](GUIScreenBuilder& build) {
            build.Text(build.Content(), ID::TutorialText, "Example", 72);
            auto* example = build.Screen().gameObject()->AddComponent<ExampleGUIScreen>();
            example->CloseButton = Engine::UI::UiBuilder::Button(build.Content(), "Close");
        });
}

}  // namespace VornExtensions::AutoGUI::Examples
