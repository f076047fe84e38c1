// The kinds of screens the screen controller opens, and whether a template is a full screen or a
// popup (nothing depends on the latter). The numbers are part of the templates' data.
#pragma once

#include <cstdint>
#include <string>

enum class GUIScreenType : std::int32_t {
    Gameplay = 0,
    GameoverWin = 1,
    GameoverLose = 2,
    CoinsCollection = 3,
    Reshuffle = 4,
    Tutorial = 5,
    Settings = 6,  // the game's settings popup
    Home = 7,      // the game's home screen with the level map
    Pause = 8,     // the game's pause menu
    Example = 9999,
};

enum class PanelType : std::int32_t {
    Screen = 0,
    Popup = 1,
};

// "GameoverWin" for GUIScreenType::GameoverWin; the number for a value without a name.
std::string ToString(GUIScreenType type);
std::string ToString(PanelType type);
