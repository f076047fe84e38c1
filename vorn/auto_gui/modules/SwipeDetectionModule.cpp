// Swipe classification and its binding.
#include "vorn/auto_gui/modules/SwipeDetectionModule.h"

#include <cmath>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/Screen.h"

namespace VornExtensions::AutoGUI::Modules {

// Sorts a finished drag into one of four directions. OnEndDrag passes the press and release points
// to Classify, and a recognised swipe travels through swipeCommand to the command linked by
// ActionConnectParameter; a drag that is too short runs nothing.
bool SwipeDetectionModule::Classify(glm::vec2 press, glm::vec2 release, int screenWidth, int screenHeight,
                                    SwipeDirection& direction) {
    // Whole pixels, as the thresholds are counted.
    const int heightThreshold = screenHeight / 15;
    // Integer division: a width of 1080 gives 72, and a move of exactly 72 is not enough.
    const int widthThreshold = screenWidth / 15;
    const glm::vec2 move = release - press;
    // Vertical wins even over a longer sideways move: on 1080 by 1920 the limits are 72 and 128,
    // so (400, 130) is Up.
    if (std::abs(move.y) > static_cast<float>(heightThreshold)) {
        direction = move.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
        return true;
    }
    if (std::abs(move.x) > static_cast<float>(widthThreshold)) {
        direction = move.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
        return true;
    }
    // The direction is left unwritten here, so read it only after true.
    return false;
}

void SwipeDetectionModule::OnEndDrag(Engine::UI::PointerEventData& data) {
    SwipeDirection direction;
    if (Classify(data.pressPosition, data.position, Engine::Screen::width, Engine::Screen::height, direction))
        swipeCommand.Execute(direction);
}

CompositeDisposablePtr SwipeDetectionModule::ActionConnectParameter(Engine::ReactiveCommandBase& command) {
    auto& typed = GetCommand<SwipeDirection>(command);
    auto composite = NewComposite();
    composite->Add(
        swipeCommand.Subscribe([&typed](const SwipeDirection& direction) { typed.Execute(direction); }));
    return composite;
}

}  // namespace VornExtensions::AutoGUI::Modules
