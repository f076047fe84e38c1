// A screen: a panel of modules on a canvas with a canvas group, made from a template by the screen
// controller. It fades in when opened and out when closed; closing fires ScreenClosed first, so
// its modules are unbound before the fade-out, and the screen destroys itself when the fade ends.
#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/di/Factory.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiEvent.h"
#include "vorn/auto_gui/extensions/IInjectable.h"
#include "vorn/auto_gui/panels/GUIPanel.h"
#include "vorn/auto_gui/screens/GUIScreenType.h"

namespace Engine {
class Container;
class SignalBus;
}  // namespace Engine

namespace VornExtensions::AutoGUI::Extensions {
class ParentController;
}

class GUIScreen : public VornExtensions::AutoGUI::Panels::GUIPanel,
                  public VornExtensions::AutoGUI::Extensions::IInjectable {
public:
    // Turns a screen template into an injected instance under the "GUIScreens" parent.
    using Factory = Engine::Factory<GUIScreen, const Engine::Template<GUIScreen>&>;

    class CustomFactory {
    public:
        CustomFactory(Engine::Container* container,
                      VornExtensions::AutoGUI::Extensions::ParentController* parents);
        GUIScreen* Create(const Engine::Template<GUIScreen>& templ);

    private:
        Engine::Container* container;
        VornExtensions::AutoGUI::Extensions::ParentController* parentController;
    };

    // --- set in the template
    ::GUIScreenType GUIScreenType = ::GUIScreenType::Gameplay;
    std::int32_t SortOrder = 100;
    float ShowAnimTime = 0.3f;
    float CloseAnimTime = 0.3f;
    bool LockInputWhileOpen = false;
    bool ScreenIsInteractable = true;
    Engine::UI::UiEvent<> PreOpenEvent;
    Engine::UI::UiEvent<> PostOpenEvent;
    Engine::UI::UiEvent<> PreCloseEvent;
    Engine::UI::UiEvent<> PostCloseEvent;

    void DependencyInjection(Engine::SignalBus* signalBus);
    void InjectDependencies(Engine::Container& container) override;

    // Finds the canvas (sorting order = SortOrder) and the canvas group, and makes the screen
    // invisible and untouchable until it opens.
    void SetupPopup();
    // Fades in; takes pointer input at once when ScreenIsInteractable.
    void OpenPopup();
    // Unbinds the modules, fades out and destroys the screen. The controller's lists are not
    // changed here: use ScreenController::RemoveGUIScreen to forget the screen as well.
    void ClosePopup();
    // Closes after `delay` seconds of real time (the game's time scale does not slow it), or at once.
    void ClosePopup(float delay);
    // No more pointer input for the screen.
    void LockInteractable();
    // Fully visible or invisible at once.
    void ForceVisibility(bool guiVisible);

    Engine::UI::Canvas* canvas() const { return canvasRef.Get(); }
    Engine::UI::CanvasGroup* viewCG() const { return viewGroup.Get(); }
    bool IsClosing() const { return closing; }

private:
    void OnPreClose();
    void FireLock(bool locked);
    // Fades the canvas group to `alpha`; a screen without a group arrives at once.
    void FadeTo(float alpha, float duration, std::function<void()> onComplete);

    Engine::SignalBus* signalBus = nullptr;
    Engine::Ref<Engine::UI::Canvas> canvasRef;
    Engine::Ref<Engine::UI::CanvasGroup> viewGroup;
    Engine::Tween fade;
    bool closing = false;
};
