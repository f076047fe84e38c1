// The answer to a price the player cannot pay: what it costs, what the player has and how coins are
// earned (wins, star chests, the daily level); there is no shop. Built into the screens where coins
// are spent, hidden until the CoinsNeededOnOff flag comes on.
#pragma once

#include "game/gui/NotEnoughCoins.h"
#include "game/gui/ScreenParts.h"

namespace Stackfold {

struct CoinsNeededPanel {
    static constexpr const char* Title = NotEnoughCoins::Title;
    static constexpr const char* CloseLabel = "OK";

    // Adds the dimmed card over the whole screen of `parts` and its switch; returns the card's root.
    static Engine::GameObject* Build(const ScreenParts::Root& parts);
};

}  // namespace Stackfold
