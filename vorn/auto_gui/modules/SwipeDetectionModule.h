// Turns a drag over the module into a swipe direction for an action with a SwipeDirection
// parameter. A drag counts as vertical first: more than a fifteenth of the screen height up or
// down; otherwise horizontal past a fifteenth of its width; otherwise it is no swipe.
#pragma once

#include <glm/vec2.hpp>

#include "engine/reactive/ReactiveCommand.h"
#include "engine/ui/EventInterfaces.h"
#include "vorn/auto_gui/modules/AutoAwakeModule.h"

namespace VornExtensions::AutoGUI::Modules {

class SwipeDetectionModule : public AutoAwakeModule,
                             public Engine::UI::IBeginDragHandler,
                             public Engine::UI::IDragHandler,
                             public Engine::UI::IEndDragHandler {
public:
    enum class SwipeDirection { Up = 0, Down = 1, Left = 2, Right = 3 };

    Engine::ReactiveCommand<SwipeDirection> swipeCommand;

    CompositeDisposablePtr ActionConnectParameter(Engine::ReactiveCommandBase& command) override;

    void OnBeginDrag(Engine::UI::PointerEventData&) override {}
    void OnDrag(Engine::UI::PointerEventData&) override {}
    void OnEndDrag(Engine::UI::PointerEventData& data) override;

    // The swipe from `press` to `release` on a screen of the given pixel size, if it is one.
    static bool Classify(glm::vec2 press, glm::vec2 release, int screenWidth, int screenHeight,
                         SwipeDirection& direction);
};

}  // namespace VornExtensions::AutoGUI::Modules
