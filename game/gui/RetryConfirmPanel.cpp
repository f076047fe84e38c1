// The restart question: a dimmer that keeps the board from being played, a card, two buttons.
#include "game/gui/RetryConfirmPanel.h"

#include "vorn/auto_gui/modules/ButtonModule.h"
#include "vorn/auto_gui/modules/OnOffModule.h"

namespace Stackfold {

using Engine::UI::UiBuilder;
using Engine::UI::UiTheme;
using VornExtensions::AutoGUI::Modules::ButtonModule;
using VornExtensions::AutoGUI::Modules::OnOffModule;
using VornExtensions::AutoGUI::Modules::Identity::ID;

namespace {

// Wires a button as ScreenParts::BindButton does, but leaves its object active. Its visibility
// then simply follows the overlay it sits in.
void AddButton(GUIScreen* screen, Engine::UI::Button* button, ID id) {
    auto* module = button->gameObject()->AddComponent<ButtonModule>();
    module->id = id;
    module->button = button;
    screen->AddModule(module);
}

}  // namespace

Engine::GameObject* RetryConfirmPanel::Build(const ScreenParts::Root& parts) {
    const UiTheme& theme = UiTheme::Current();
    Engine::UI::RectTransform* overlay = UiBuilder::Object("Retry Confirm", parts.rect);
    overlay->Stretch();
    ScreenParts::Dimmer(overlay);
    Engine::UI::RectTransform* safe = UiBuilder::Object("Safe Area", overlay);
    safe->Stretch();
    // EndCard parents its card to the safeArea of the Root it is given. Passing this inner Root,
    // and not `parts`, puts the card under the overlay, so both are shown and hidden together.
    const ScreenParts::Root inside{parts.screen, overlay, safe};

    Engine::UI::Image* card = ScreenParts::EndCard(inside, Title, theme.danger, 760);
    Engine::UI::Text* question =
        ScreenParts::FillLabel(card->transform(), Question, theme.bodySize + 6, theme.text, true,
                               Engine::UI::TextAnchor::MiddleCenter);
    // FillLabel sets one line stretched over the whole card. The wrap mode and the rect are
    // replaced here so the sentence can break inside its own box.
    question->horizontalOverflow = Engine::UI::HorizontalWrapMode::Wrap;
    question->rectTransform()->SetAnchors({0, 1}, {1, 1});
    question->rectTransform()->SetPivot({0.5f, 1});
    // The anchors span the card's top edge, so the width is relative: 880 - 120 = 760 units, with
    // a fixed height of 200.
    question->rectTransform()->SetSizeDelta({-120, 200});
    question->rectTransform()->SetAnchoredPosition({0, -130});
    // Buttons are 160 high, so Restart spans 230 to 390 above the card's bottom and Keep playing
    // spans 50 to 210. The question ends 330 below the top of the 760 card, which is 430 above the
    // bottom and 40 clear of Restart.
    AddButton(parts.screen,
              ScreenParts::EndButton(card->transform(), RestartLabel, Engine::UI::ButtonStyle::Danger, 230),
              ID::RetryConfirmButton);
    AddButton(
        parts.screen,
        ScreenParts::EndButton(card->transform(), KeepPlayingLabel, Engine::UI::ButtonStyle::Neutral, 50),
        ID::RetryKeepPlayingButton);

    // The switch stays on its own object, so it keeps listening while the overlay is off.
    Engine::GameObject* holder = UiBuilder::Object("Retry Confirm Switch", parts.rect)->gameObject();
    auto* onOff = holder->AddComponent<OnOffModule>();
    onOff->id = ID::RetryConfirmOnOff;
    onOff->objectsToControll.emplace_back(overlay->gameObject());
    parts.screen->AddModule(onOff);
    // Starts hidden. The card carries a PopIn, so it pops each time the switch turns the overlay
    // on.
    overlay->gameObject()->SetActive(false);
    return overlay->gameObject();
}

}  // namespace Stackfold
