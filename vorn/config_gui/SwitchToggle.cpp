// The switch's tweens.
#include "vorn/config_gui/SwitchToggle.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace VornExtensions::ConfigGUI {

using namespace Engine;

// Enabling subscribes to the toggle, finds the images on the handle and its parent, and records
// the off pose the first time. From then on each toggle change runs OnSwitch, which replaces the
// three running tweens with new ones toward the on or off look, until disabling ends the
// subscription.
void SwitchToggle::OnEnable() {
    if (!toggle || !handle) return;
    switching = toggle->onValueChanged.Subscribe([this](bool on) { OnSwitch(on); });
    if (Transform* parent = handle->parent())
        backgroundImage = parent->gameObject()->GetComponent<UI::Image>();
    handleImage = handle->gameObject()->GetComponent<UI::Image>();
    if (!remembered) {
        remembered = true;
        handlePosition = handle->anchoredPosition();
        if (backgroundImage) backgroundDefaultColor = backgroundImage->color;
        if (handleImage) handleDefaultColor = handleImage->color;
    }
    // A toggle that is already on sends no change for this new subscription, so the on look is
    // started by hand.
    if (toggle->isOn()) OnSwitch(true);
}

void SwitchToggle::OnDisable() {
    switching.Unsubscribe();
}

void SwitchToggle::OnSwitch(bool on) {
    if (!handle) return;
    // Old tweens are stopped first; after a quick second flip, two would otherwise write the same
    // position or colour toward opposite ends.
    move.Kill();
    backgroundFade.Kill();
    handleFade.Kill();
    UI::RectTransform* rect = handle.Get();
    // The on position negates both axes of the off position: an off position of (-20, 0) slides to
    // (20, 0).
    move = Tweens::To<glm::vec2>(
               Ref<Object>(rect), [rect] { return rect->anchoredPosition(); },
               [rect](glm::vec2 p) { rect->SetAnchoredPosition(p); }, on ? -handlePosition : handlePosition,
               0.4f)
               .SetEase(Ease::InOutBack);
    // The image is optional: without one on the parent, only this fade is skipped.
    if (UI::Image* background = backgroundImage.Get())
        backgroundFade = Tweens::Color(
            Ref<Object>(background), [background] { return background->color; },
            [background](glm::vec4 c) { background->color = c; },
            on ? backgroundActiveColor : backgroundDefaultColor, 0.6f);
    if (UI::Image* knob = handleImage.Get())
        handleFade = Tweens::Color(
            Ref<Object>(knob), [knob] { return knob->color; }, [knob](glm::vec4 c) { knob->color = c; },
            on ? handleActiveColor : handleDefaultColor, 0.4f);
}

}  // namespace VornExtensions::ConfigGUI
