// Names of the screen kinds, for the log.
#include "vorn/auto_gui/screens/GUIScreenType.h"

// Both overloads turn an enum value into text through a switch without a default, and a value that
// matches no case falls through to its decimal number.
std::string ToString(GUIScreenType type) {
    switch (type) {
        case GUIScreenType::Gameplay:
            return "Gameplay";
        case GUIScreenType::GameoverWin:
            return "GameoverWin";
        case GUIScreenType::GameoverLose:
            return "GameoverLose";
        case GUIScreenType::CoinsCollection:
            return "CoinsCollection";
        case GUIScreenType::Reshuffle:
            return "Reshuffle";
        case GUIScreenType::Tutorial:
            return "Tutorial";
        case GUIScreenType::Settings:
            return "Settings";
        case GUIScreenType::Home:
            return "Home";
        case GUIScreenType::Pause:
            return "Pause";
        case GUIScreenType::Example:
            return "Example";
    }
    // The enum's fixed underlying type makes any 32-bit number a legal value: 42 cast to
    // GUIScreenType prints "42". A new kind without a case here also prints as its number.
    return std::to_string(static_cast<std::int32_t>(type));
}

std::string ToString(PanelType type) {
    switch (type) {
        case PanelType::Screen:
            return "Screen";
        case PanelType::Popup:
            return "Popup";
    }
    // Likewise, 2 cast to PanelType gives "2".
    return std::to_string(static_cast<std::int32_t>(type));
}
