// The not-enough-coins wording and its bubble.
#include "game/gui/NotEnoughCoins.h"

#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "game/gui/ScreenParts.h"

namespace Stackfold::NotEnoughCoins {

// Builds the refusal wording and a hidden speech bubble for it; the caller gets the panel and
// label back, to write the text and switch the panel on.
std::string Text(int price) {
    return std::string(Title) + "\nCosts " + std::to_string(price);
}

Bubble BuildBubble(Engine::UI::RectTransform* parent, float width) {
    const Engine::UI::UiTheme& theme = Engine::UI::UiTheme::Current();
    Engine::UI::Image* card = ScreenParts::Card(parent, "Not Enough Coins");
    card->raycastTarget = false;  // it only talks; presses go to what is under it
    card->borderWidth = 5;
    card->borderColor = theme.danger.face.bottom;
    Engine::UI::RectTransform* rect = card->rectTransform();
    rect->Place({0.5f, 1}, {width, 150}, {0, 24});
    // Place hung the card from its top edge; with the pivot at its bottom, it stands 24 units
    // above the parent.
    rect->SetPivot({0.5f, 0});
    Engine::UI::Text* label =
        ScreenParts::FillLabel(card->transform(), Text(0), theme.bodySize, theme.text, true,
                               Engine::UI::TextAnchor::MiddleCenter, {12, 8, 12, 8});
    // Set after FillLabel, which leaves the label on one line that could run past the card.
    label->horizontalOverflow = Engine::UI::HorizontalWrapMode::Wrap;
    card->gameObject()->SetActive(false);
    return {card->gameObject(), label};
}

}  // namespace Stackfold::NotEnoughCoins
