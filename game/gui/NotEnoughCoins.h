// What the game answers when the player's coins do not cover a price: one wording, and the bubble
// that shows it over whatever was pressed. The booster buttons use both; any other purchase can.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Stackfold::NotEnoughCoins {

inline constexpr const char* Title = "Not enough coins";

// "Not enough coins" and, on a second line, the price ("Costs 120").
std::string Text(int price);

struct Bubble {
    Engine::GameObject* panel = nullptr;  // hidden until there is something to say
    Engine::UI::Text* label = nullptr;
};

// A speech bubble of `width` standing on top of `parent`, centred, hidden.
Bubble BuildBubble(Engine::UI::RectTransform* parent, float width);

}  // namespace Stackfold::NotEnoughCoins
