// One scrollable page showing every widget in the house style, for looking at the UI on a new
// device and for testing it end to end. The app registers it as the scene "ui-gallery".
#pragma once

#include "engine/core/Object.h"

namespace Engine::UI {

class Button;
class Canvas;
class Dropdown;
class InputField;
class ScrollRect;
class Slider;
class Text;
class Toggle;

// The widgets a test or a tool drives.
struct UiGallery {
    Ref<Canvas> canvas;
    Ref<ScrollRect> scroll;
    Ref<Button> playButton;
    Ref<Button> lockedButton;
    Ref<InputField> nameField;
    Ref<InputField> mergeCountField;    // integer content
    Ref<InputField> flipDurationField;  // decimal content
    Ref<Toggle> soundToggle;
    Ref<Dropdown> sortDropdown;
    Ref<Slider> volumeSlider;
    Ref<Text> status;  // says what the last interaction did
};

// Builds the page in the current scene, with an event system when the scene has none.
UiGallery BuildUiGallery();

}  // namespace Engine::UI
