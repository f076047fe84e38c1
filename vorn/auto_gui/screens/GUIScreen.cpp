// The open and close protocol of a screen and its injected creation.
#include "vorn/auto_gui/screens/GUIScreen.h"

#include <vector>

#include "engine/di/Container.h"
#include "engine/signals/SignalBus.h"
#include "engine/tween/Tweens.h"
#include "vorn/auto_gui/GUISignals.h"
#include "vorn/auto_gui/extensions/ParentController.h"

using VornExtensions::AutoGUI::GUISignals::GUILockInput;
using VornExtensions::AutoGUI::GUISignals::ILockSignal;
using VornExtensions::AutoGUI::GUISignals::ScreenClosed;

// Creates screens under the "GUIScreens" parent and takes them from setup to destruction.
// SetupPopup makes a screen transparent and closed to input, OpenPopup fades it in, and ClosePopup
// fades it out and destroys its object. Both fades go through FadeTo, which holds the one running
// tween. Lock and closed messages use the injected signal bus and are skipped without one.
GUIScreen::CustomFactory::CustomFactory(Engine::Container* container,
                                        VornExtensions::AutoGUI::Extensions::ParentController* parents)
    : container(container), parentController(parents) {}

GUIScreen* GUIScreen::CustomFactory::Create(const Engine::Template<GUIScreen>& templ) {
    return VornExtensions::AutoGUI::Extensions::InstantiateInjected(*container, templ,
                                                                    (*parentController)["GUIScreens"]);
}

void GUIScreen::DependencyInjection(Engine::SignalBus* bus) {
    signalBus = bus;
}

void GUIScreen::InjectDependencies(Engine::Container& container) {
    container.Inject(*this);
}

void GUIScreen::SetupPopup() {
    std::vector<Engine::UI::Canvas*> canvases = GetComponentsInChildren<Engine::UI::Canvas>(true);
    canvasRef = canvases.empty() ? nullptr : canvases.front();
    if (canvasRef) canvasRef->sortOrder = SortOrder;
    viewGroup = GetComponent<Engine::UI::CanvasGroup>();
    if (viewGroup) {
        viewGroup->alpha = 0;
        viewGroup->interactable = false;
        viewGroup->blocksRaycasts = false;
    }
}

void GUIScreen::OpenPopup() {
    PreOpenEvent.Invoke();
    if (LockInputWhileOpen) FireLock(true);
    // Input is accepted from the start of the fade, not from its end.
    if (ScreenIsInteractable && viewGroup) {
        viewGroup->interactable = true;
        viewGroup->blocksRaycasts = true;
    }
    FadeTo(1, ShowAnimTime, [this] { PostOpenEvent.Invoke(); });
}

// The closed message goes out while the screen still exists, interaction stops before the fade,
// and the object is destroyed last.
void GUIScreen::ClosePopup() {
    closing = true;
    if (signalBus) signalBus->Fire(ScreenClosed{this});
    OnPreClose();
    LockInteractable();
    FadeTo(0, CloseAnimTime, [this] {
        PostCloseEvent.Invoke();
        // The flag is read again here, so it must keep the value it had in OpenPopup for lock and
        // unlock to pair up.
        if (LockInputWhileOpen) FireLock(false);
        Engine::Destroy(gameObject());
    });
}

void GUIScreen::ClosePopup(float delay) {
    if (delay <= 0) {
        ClosePopup();
        return;
    }
    // Ignoring the time scale lets the delay run out even while game time is stopped.
    gameObject()->world().DelayedCall(
        delay, [this] { ClosePopup(); }, /*ignoreTimeScale*/ true, this);
}

void GUIScreen::LockInteractable() {
    if (!viewGroup) return;
    viewGroup->interactable = false;
    viewGroup->blocksRaycasts = false;
}

// Changes alpha only: input settings stay as they are, and a running fade overwrites the value.
void GUIScreen::ForceVisibility(bool guiVisible) {
    if (viewGroup) viewGroup->alpha = guiVisible ? 1.0f : 0.0f;
}

void GUIScreen::OnPreClose() {
    PreCloseEvent.Invoke();
}

void GUIScreen::FireLock(bool locked) {
    if (signalBus) signalBus->FireAs<ILockSignal>(GUILockInput{locked});
}

void GUIScreen::FadeTo(float alpha, float duration, std::function<void()> onComplete) {
    // A new fade replaces the one under way, so a screen closed while fading in does not finish
    // opening (and call PostOpenEvent) in the middle of its fade-out.
    if (fade.IsActive()) fade.Kill(false);
    // With nothing to fade, the callback runs before FadeTo returns, so ClosePopup requests
    // destruction within its own call.
    if (!viewGroup) {
        onComplete();
        return;
    }
    Engine::UI::CanvasGroup* group = viewGroup.Get();
    fade = Engine::Tweens::Fade(
               Engine::Ref<Engine::Object>(group), [group] { return group->alpha; },
               [group](float value) { group->alpha = value; }, alpha, duration)
               .OnComplete(std::move(onComplete));
}
