// A text that also takes a long press: it shows the value through the string selector and
// executes the connection's action once the pointer has been held on it for HoldSeconds (real
// time). A tap does nothing. The settings' version line leads testers to the developer console
// this way, out of a player's reach.
#pragma once

#include "engine/reactive/ReactiveCommand.h"
#include "engine/ui/EventInterfaces.h"
#include "vorn/auto_gui/modules/TextModule.h"

namespace Stackfold {

class HoldTextModule : public VornExtensions::AutoGUI::Modules::TextModule,
                       public Engine::UI::IPointerDownHandler,
                       public Engine::UI::IPointerUpHandler,
                       public Engine::UI::IPointerExitHandler {
public:
    float HoldSeconds = 1.5f;

    VornExtensions::AutoGUI::Modules::CompositeDisposablePtr ActionConnect(
        Engine::ReactiveCommand<>& command) override;

    void OnPointerDown(Engine::UI::PointerEventData& data) override;
    void OnPointerUp(Engine::UI::PointerEventData& data) override;
    void OnPointerExit(Engine::UI::PointerEventData& data) override;

protected:
    void OnDisable() override;

private:
    // A routine rather than a count of frames: the frame loop keeps running while it waits, even
    // when nothing else moves on screen.
    Engine::Routine HoldRoutine();
    void Release();

    Engine::ReactiveCommand<>* command = nullptr;
    Engine::RoutineHandle holding;
};

}  // namespace Stackfold
