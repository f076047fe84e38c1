// The shared screen pieces, styled from UiTheme.
#include "game/gui/ScreenParts.h"

#include "engine/render/IconAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiBuilder.h"
#include "game/gui/PopIn.h"
#include "game/gui/ScreensAreaFitter.h"
#include "vorn/auto_gui/extensions/GUICanvasScaler.h"
#include "vorn/auto_gui/modules/ButtonModule.h"

namespace Stackfold {

using Engine::UI::Image;
using Engine::UI::RectTransform;
using Engine::UI::Text;
using Engine::UI::UiBuilder;
using Engine::UI::UiTheme;

// Assembles screens from shared pieces. MakeScreen prepares the root and returns the screen with
// its full and safe rectangles; the other methods add styled children and mostly return them, so a
// caller can override a colour, a size or a place afterwards. Card, Pill and FillLabel are the
// base pieces that EndCard and BrightLabel refine. BindButton connects a finished button to the
// screen's module list, and EndButtonRow does this for both of its buttons.
ScreenParts::Root ScreenParts::MakeScreen(Engine::GameObject& root, GUIScreenType type, int sortOrder) {
    auto* rect = root.ReplaceTransform<RectTransform>();
    rect->Stretch();
    auto* canvas = root.AddComponent<Engine::UI::Canvas>();
    canvas->sortOrder = sortOrder;
    auto* scaler = root.AddComponent<Engine::UI::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->screenMatchMode = Engine::UI::ScreenMatchMode::MatchWidthOrHeight;
    root.AddComponent<VornExtensions::AutoGUI::Extensions::GUICanvasScaler>()->canvasScaler = scaler;
    root.AddComponent<Engine::UI::CanvasGroup>();
    auto* screen = root.AddComponent<GUIScreen>();
    screen->GUIScreenType = type;
    screen->SortOrder = sortOrder;

    RectTransform* safe = UiBuilder::Object("Safe Area", rect);
    safe->Stretch();
    auto* fitter = safe->gameObject()->AddComponent<ScreensAreaFitter>();
    fitter->scaler = scaler;
    fitter->Apply();
    return {screen, rect, safe};
}

Image* ScreenParts::Pill(Engine::Transform* parent, const std::string& name, const Engine::UI::Gradient& fill,
                         float radius) {
    // Panel takes only the top colour, so the bottom one is set after it; a Flat fill makes both
    // the same.
    Image* pill = UiBuilder::Panel(parent, name, fill.top, radius);
    pill->gradientBottom = fill.bottom;
    pill->raycastTarget = false;
    return pill;
}

Image* ScreenParts::Card(Engine::Transform* parent, const std::string& name) {
    const UiTheme& theme = UiTheme::Current();
    // Opaque: a card often lies over something (the booster bar, the board) that must not show through.
    Image* card = UiBuilder::Panel(parent, name, Engine::Rgba(glm::vec3(theme.card), 1), theme.cornerRadius);
    card->shadowColor = theme.cardShadow;
    card->shadowOffset = {0, -10};
    card->shadowSoftness = 26;
    // Presses pass through a plain card; EndCard switches this back on for its own.
    card->raycastTarget = false;
    return card;
}

Text* ScreenParts::FillLabel(Engine::Transform* parent, const std::string& text, float fontSize,
                             Engine::Rgba color, bool bold, Engine::UI::TextAnchor alignment,
                             glm::vec4 insets) {
    Text* label = UiBuilder::Label(parent, text, fontSize, color, alignment);
    label->bold = bold;
    // Long text runs past the parent instead of breaking; a caller that wants several lines sets
    // Wrap on the returned label.
    label->horizontalOverflow = Engine::UI::HorizontalWrapMode::Overflow;
    label->rectTransform()->Stretch(insets);
    return label;
}

Text* ScreenParts::BrightLabel(Engine::Transform* parent, const std::string& text, float fontSize) {
    const UiTheme& theme = UiTheme::Current();
    Text* label = FillLabel(parent, text, fontSize, theme.textOnColor);
    label->outlineWidth = 3;
    // Only a default: EndCard and the level map's tags replace it with the lip colour of their own
    // button style.
    label->outlineColor = theme.headerBottom;
    label->shadowColor = theme.textShadow;
    label->shadowOffset = {0, -4};
    return label;
}

Image* ScreenParts::Icon(Engine::Transform* parent, const std::string& icon, float size, glm::vec2 anchor,
                         glm::vec2 offset) {
    Image* image = UiBuilder::Icon(parent, icon, size);
    image->rectTransform()->Place(anchor, {size, size}, offset);
    return image;
}

Image* ScreenParts::EndCard(const Root& root, const std::string& title,
                            const Engine::UI::ButtonColors& ribbon, float height) {
    const UiTheme& theme = UiTheme::Current();
    Image* card = Card(root.safeArea, "Card");
    // The card takes presses, so one that misses its buttons does not reach what lies under it.
    card->raycastTarget = true;
    // The centre sits 40 units above the middle of the safe area.
    card->rectTransform()->Place({0.5f, 0.5f}, {880, height}, {0, 40});
    // PopIn runs on each enable, so the card pops again whenever its screen is switched back on.
    card->gameObject()->AddComponent<PopIn>();

    Image* banner = Pill(card->transform(), "Ribbon", ribbon.face, 60);
    // Hung by its top edge 62 units above the card's, the 140 high ribbon covers the card's upper
    // 78 units; content placed from the top has to start below that.
    banner->rectTransform()->Place({0.5f, 1}, {700, 140}, {0, 62});
    banner->shadowColor = theme.cardShadow;
    banner->shadowSoftness = 18;
    banner->borderWidth = 6;
    banner->borderColor = {1, 1, 1, 1};
    BrightLabel(banner->transform(), title, 64)->outlineColor = ribbon.lip;
    return card;
}

Engine::UI::Button* ScreenParts::EndButton(Engine::Transform* card, const std::string& label,
                                           Engine::UI::ButtonStyle style, float bottom) {
    Engine::UI::Button* button = UiBuilder::Button(card, label, style);
    button->rectTransform()->Place({0.5f, 0}, {600, 160}, {0, bottom});
    // The label is searched for among inactive children too, and a button without one is left as
    // it is.
    if (Text* text = button->gameObject()->GetComponentInChildren<Text>(true)) text->fontSize = 60;
    return button;
}

void ScreenParts::EndButtonRow(GUIScreen* screen, Engine::Transform* card, const std::string& main,
                               Engine::UI::ButtonStyle mainStyle,
                               VornExtensions::AutoGUI::Modules::Identity::ID mainId,
                               VornExtensions::AutoGUI::Modules::Identity::ID homeId, float bottom) {
    Engine::UI::Button* home = EndButton(card, "Home", Engine::UI::ButtonStyle::Neutral, bottom);
    // Replaces EndButton's centred place. Home spans x -390 to -140 and the main button -110 to
    // 370, which leaves a gap of 30 and stays within the 880 wide card's half width of 440.
    home->rectTransform()->Place({0.5f, 0}, {250, 160}, {-265, bottom});
    if (Text* text = home->gameObject()->GetComponentInChildren<Text>(true)) text->fontSize = 50;
    BindButton(screen, home, homeId);
    Engine::UI::Button* button = EndButton(card, main, mainStyle, bottom);
    button->rectTransform()->Place({0.5f, 0}, {480, 160}, {130, bottom});
    BindButton(screen, button, mainId);
}

void ScreenParts::BindButton(GUIScreen* screen, Engine::UI::Button* button,
                             VornExtensions::AutoGUI::Modules::Identity::ID id) {
    auto* module = button->gameObject()->AddComponent<VornExtensions::AutoGUI::Modules::ButtonModule>();
    // The id and button are filled in before the screen gets the module, so the list does not
    // receive a half-set one.
    module->id = id;
    module->button = button;
    screen->AddModule(module);
    // A button whose id gets no connection stays out of sight instead of being shown without an
    // effect.
    button->gameObject()->SetActive(false);
}

Image* ScreenParts::Dimmer(Engine::Transform* parent) {
    Image* dim = UiBuilder::Panel(parent, "Dimmer", {0.16f, 0.10f, 0.36f, 0.55f}, 0);
    // Fills whatever parent it gets: pass the screen's whole rect, not the safe area, or the edges
    // stay undimmed and open to presses.
    dim->rectTransform()->Stretch();
    dim->raycastTarget = true;
    dim->transform()->SetAsFirstSibling();  // under the card, whenever it is added
    return dim;
}

}  // namespace Stackfold
