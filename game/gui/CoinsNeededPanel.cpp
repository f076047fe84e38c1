// The not-enough-coins card: a dimmer, a card with the message and OK.
#include "game/gui/CoinsNeededPanel.h"

#include "vorn/auto_gui/modules/ButtonModule.h"
#include "vorn/auto_gui/modules/OnOffModule.h"
#include "vorn/auto_gui/modules/TextModule.h"

namespace Stackfold {

using Engine::UI::UiBuilder;
using Engine::UI::UiTheme;
using VornExtensions::AutoGUI::Modules::OnOffModule;
using VornExtensions::AutoGUI::Modules::TextModule;
using VornExtensions::AutoGUI::Modules::Identity::ID;

// Builds two siblings under the screen's rect: an overlay with the dimmer and card, and a holder
// with the switch that shows it. The message and the switch are modules registered with the screen
// under their IDs, and OK is bound the same way, so this code never decides the text or the moment
// to show it. The overlay is switched off at the end and returned.
Engine::GameObject* CoinsNeededPanel::Build(const ScreenParts::Root& parts) {
    const UiTheme& theme = UiTheme::Current();
    Engine::UI::RectTransform* overlay = UiBuilder::Object("Coins Needed", parts.rect);
    overlay->Stretch();
    ScreenParts::Dimmer(overlay);
    Engine::UI::RectTransform* safe = UiBuilder::Object("Safe Area", overlay);
    safe->Stretch();
    // Same screen, but the overlay as the rect, so what EndCard builds belongs to the overlay and
    // is hidden and shown with it.
    const ScreenParts::Root inside{parts.screen, overlay, safe};

    Engine::UI::Image* card = ScreenParts::EndCard(inside, Title, theme.primary, 700);
    ScreenParts::Icon(card->transform(), "coin", 150, {0.5f, 1}, {0, -150});
    Engine::UI::Text* message = ScreenParts::FillLabel(card->transform(), "", theme.bodySize, theme.text,
                                                       true, Engine::UI::TextAnchor::MiddleCenter);
    message->horizontalOverflow = Engine::UI::HorizontalWrapMode::Wrap;
    // Anchored to both ends of the card's top edge, the text takes its width from the card: -100
    // means 100 units narrower, 50 on each side. With the pivot on top, it covers 300 to 520 units
    // below that edge.
    message->rectTransform()->SetAnchors({0, 1}, {1, 1});
    message->rectTransform()->SetPivot({0.5f, 1});
    message->rectTransform()->SetSizeDelta({-100, 220});
    message->rectTransform()->SetAnchoredPosition({0, -300});
    // The label starts empty; its words come through this module.
    auto* text = message->gameObject()->AddComponent<TextModule>();
    text->id = ID::CoinsNeededText;
    text->TMP = message;
    parts.screen->AddModule(text);
    Engine::UI::Button* ok =
        ScreenParts::EndButton(card->transform(), CloseLabel, Engine::UI::ButtonStyle::Primary, 50);
    ScreenParts::BindButton(parts.screen, ok, ID::CoinsNeededCloseButton);

    // The switch stays on its own object, so it keeps listening while the overlay is off.
    Engine::GameObject* holder = UiBuilder::Object("Coins Needed Switch", parts.rect)->gameObject();
    auto* onOff = holder->AddComponent<OnOffModule>();
    onOff->id = ID::CoinsNeededOnOff;
    // Only the overlay is listed, never the holder itself, which would switch off its own
    // listener.
    onOff->objectsToControll.emplace_back(overlay->gameObject());
    parts.screen->AddModule(onOff);
    overlay->gameObject()->SetActive(false);
    return overlay->gameObject();
}

}  // namespace Stackfold
