// `GameState`: the game flow state; only Gameplay lets input be unlocked.
// Used by the game flow, the dock and the screens; the names are also the text form (EnumText.h).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "configuration/vocabulary/EnumText.h"

namespace Stackfold {

enum class GameState : std::int32_t {
    SplashScreen = 0,
    Settings = 1,
    PreGameplay = 2,
    Gameplay = 3,
    Pause = 4,
    Menu = 5,
    GameOverWin = 6,
    GameOverLose = 7,
};

template <>
struct EnumNames<GameState> {
    static constexpr std::array<std::string_view, 8> Names{"SplashScreen", "Settings",    "PreGameplay",
                                                           "Gameplay",     "Pause",       "Menu",
                                                           "GameOverWin",  "GameOverLose"};
};

}  // namespace Stackfold
