// Builds the settings popup. Each switch is a whole row, so the thumb can hit it anywhere.
#include "game/gui/SettingsPopupPrb.h"

#include "engine/ui/Toggle.h"
#include "game/gui/HoldTextModule.h"
#include "game/gui/ScreenParts.h"
#include "game/gui/SettingToggleModule.h"

namespace Stackfold {

namespace {

using Engine::UI::Image;
using Engine::UI::UiBuilder;
using Engine::UI::UiTheme;
using VornExtensions::AutoGUI::Modules::Identity::ID;

// Lays out the settings card: a dimmer, the card, the switch rows, the Done button and the version
// line. BuildSwitchRow makes a row from a panel, a name, a drawn switch and a Toggle, then adds a
// module carrying the row's id. The modules are registered on the screen, and SettingsMenu
// connects its values and actions under the same ids. Rows and version line are left inactive once
// built.
constexpr float CardHeight = 1540;
// The step from one row to the next, not the panel's own height: a panel is 24 shorter, so 132
// tall with a gap of 24 below it.
constexpr float RowHeight = 156;
constexpr float FirstRowTop = 130;

// One row: the setting's name on the left, an on/off switch on the right.
void BuildSwitchRow(GUIScreen* screen, Engine::Transform* card, int index, const char* name, ID id) {
    const UiTheme& theme = UiTheme::Current();
    Image* row =
        UiBuilder::Panel(card, std::string("Setting ") + name, theme.field, theme.smallCornerRadius + 6);
    // The offset runs down from the card's top edge: index 0 sits at 130, index 2 at 130 + 2 * 156
    // = 442.
    row->rectTransform()->Place({0.5f, 1}, {780, RowHeight - 24}, {0, -FirstRowTop - index * RowHeight});
    row->raycastTarget = true;
    // The inset of 220 keeps the name clear of the switch, which takes 150 plus a margin of 36, or
    // 186.
    Engine::UI::Text* label =
        ScreenParts::FillLabel(row->transform(), name, theme.bodySize + 4, theme.text, true,
                               Engine::UI::TextAnchor::MiddleLeft, {48, 0, 220, 0});
    // The label gives up the pointer so that a press on the name lands on the row, where the
    // Toggle sits.
    label->raycastTarget = false;

    // The switch: a grey track with the knob on the left, covered by the coloured "on" track
    // with the knob on the right while the setting is on.
    Image* off = ScreenParts::Pill(row->transform(), "Off", Flat(theme.track), 38);
    off->rectTransform()->Place({1, 0.5f}, {150, 76}, {-36, 0});
    off->borderWidth = 4;
    off->borderColor = theme.fieldBorder;
    Image* offKnob = ScreenParts::Pill(off->transform(), "Knob", Flat(theme.card), 30);
    offKnob->rectTransform()->Place({0, 0.5f}, {60, 60}, {8, 0});
    // A child of the off track, stretched over it and added after its knob, so showing or hiding
    // this one graphic changes the whole look of the switch.
    Image* on = ScreenParts::Pill(off->transform(), "On", theme.success.face, 38);
    on->rectTransform()->Stretch();
    Image* onKnob = ScreenParts::Pill(on->transform(), "Knob", Flat(theme.card), 30);
    onKnob->rectTransform()->Place({1, 0.5f}, {60, 60}, {-8, 0});

    auto* toggle = row->gameObject()->AddComponent<Engine::UI::Toggle>();
    toggle->targetGraphic = row;
    toggle->graphic = on;
    // Sets a starting position without telling listeners, so building the template does not count
    // as a flip by the player.
    toggle->SetIsOnWithoutNotify(true);
    auto* module = row->gameObject()->AddComponent<SettingToggleModule>();
    module->id = id;
    module->toggle = toggle;
    screen->AddModule(module);
    row->gameObject()->SetActive(false);
}

}  // namespace

Engine::Template<GUIScreen> SettingsPopupPrb() {
    return {"SettingsPopupPrb", [](Engine::GameObject& root) {
                const UiTheme& theme = UiTheme::Current();
                ScreenParts::Root parts =
                    ScreenParts::MakeScreen(root, GUIScreenType::Settings, ScreenSortOrder::Settings);
                parts.screen->LockInputWhileOpen = true;
                ScreenParts::Dimmer(parts.rect);
                Image* card = ScreenParts::EndCard(parts, "Settings", theme.secondary, CardHeight);

                BuildSwitchRow(parts.screen, card->transform(), 0, "Music", ID::SettingsMusicToggle);
                BuildSwitchRow(parts.screen, card->transform(), 1, "Sound effects", ID::SettingsSoundToggle);
                BuildSwitchRow(parts.screen, card->transform(), 2, "Haptics", ID::SettingsHapticsToggle);
                // The index, not the order of the calls, sets a row's place, so Share play data,
                // built last with index 3, appears between Haptics and this row. Two rows with the
                // same index would overlap.
                BuildSwitchRow(parts.screen, card->transform(), 4, "Colour-blind colours",
                               ID::SettingsColorBlindToggle);
                BuildSwitchRow(parts.screen, card->transform(), 5, "Reduced motion",
                               ID::SettingsReducedMotionToggle);
                // The lowest row ends at 130 + 6 * 156 + 132 = 1198, which leaves 342 of the
                // card's height for the button and the version line.
                BuildSwitchRow(parts.screen, card->transform(), 6, "Idle hints", ID::SettingsHintToggle);
                BuildSwitchRow(parts.screen, card->transform(), 3, "Share play data",
                               ID::SettingsSharePlayDataToggle);

                Engine::UI::Button* done =
                    ScreenParts::EndButton(card->transform(), "Done", Engine::UI::ButtonStyle::Primary, 150);
                ScreenParts::BindButton(parts.screen, done, ID::SettingsCloseButton);

                // The version line; held, it leads testers to the developer console.
                Engine::UI::Text* version =
                    ScreenParts::FillLabel(card->transform(), "", theme.smallSize, theme.textMuted, false);
                version->rectTransform()->Place({0.5f, 0}, {820, 130}, {0, 10});
                // Unlike the row names, this text has to receive the pointer itself, or a hold on
                // it would not be noticed.
                version->raycastTarget = true;
                auto* line = version->gameObject()->AddComponent<HoldTextModule>();
                line->id = ID::SettingsVersionText;
                line->TMP = version;
                parts.screen->AddModule(line);
                version->gameObject()->SetActive(false);
                return parts.screen;
            }};
}

}  // namespace Stackfold
