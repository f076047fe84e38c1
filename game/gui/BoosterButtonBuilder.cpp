// The booster button's object tree. The module switches its parts: locked or unlocked, active or
// inactive face, price or free-use or owned count, and the arrow.
#include "game/gui/BoosterButtonBuilder.h"

#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiBuilder.h"
#include "game/gui/Bobbing.h"
#include "game/gui/NotEnoughCoins.h"
#include "game/gui/ScreenParts.h"

namespace Stackfold {

namespace {

using Engine::UI::Image;
using Engine::UI::RectTransform;
using Engine::UI::Text;
using Engine::UI::UiBuilder;
using Engine::UI::UiTheme;
using VornExtensions::AutoGUI::Modules::BoosterButtonModule;

// Assembles one booster button as a tree of UI objects under a square root. Build makes the root
// with its press area and module, then hands both to BuildUnlocked, BuildLocked and BuildArrow,
// which hang their parts under the root and store pointers to them in the module. Those pointers
// are how the parts are switched later. The tree starts in one consistent look: unlocked, active
// face and price on; inactive face, free tag, owned count, locked layer and arrow off.
RectTransform* Layer(Engine::Transform* parent, const std::string& name) {
    RectTransform* layer = UiBuilder::Object(name, parent);
    layer->Stretch();
    return layer;
}

// A rounded square face with a darker lip under it, like every pressable thing.
Image* Face(Engine::Transform* parent, const Engine::UI::ButtonColors& colors) {
    Image* face = ScreenParts::Pill(parent, "Face", colors.face, UiTheme::Current().cornerRadius + 8);
    face->rectTransform()->Stretch();
    face->shadowColor = colors.lip;
    // The negative y drops the shadow below the face by the lip height, so it shows as the lip
    // along the bottom edge.
    face->shadowOffset = {0, -UiTheme::Current().lipHeight};
    face->shadowSoftness = 1.5f;
    return face;
}

Image* FacePicture(Engine::Transform* face, const std::string& icon, float size) {
    // The picture follows the face at 64 percent of its side, 134.4 units for the default 210, and
    // sits 8 units above the centre.
    Image* picture = ScreenParts::Icon(face, icon, size * 0.64f, {0.5f, 0.5f}, {0, 8});
    return picture;
}

// A label pill hanging over the face's bottom edge.
Image* BottomTag(Engine::Transform* parent, const std::string& name, const Engine::UI::Gradient& fill,
                 float size) {
    Image* tag = ScreenParts::Pill(parent, name, fill, 34);
    // The width scales with the face, 168 units for a size of 210, while the height stays at 70.
    tag->rectTransform()->Place({0.5f, 0}, {size * 0.8f, 70}, {0, -28});
    tag->shadowColor = UiTheme::Current().cardShadow;
    tag->shadowSoftness = 10;
    tag->borderWidth = 4;
    tag->borderColor = {1, 1, 1, 1};
    return tag;
}

// Both faces use the same icon and size, so swapping them doesn't move the picture. The price,
// free tag and owned count hang on the Unlocked layer, not on a face, so they don't depend on
// which face shows and vanish with the layer.
void BuildUnlocked(BoosterButtonModule* module, RectTransform* root,
                   const BoosterButtonBuilder::Options& options) {
    const UiTheme& theme = UiTheme::Current();
    RectTransform* unlocked = Layer(root, "Unlocked");
    module->unlocked = unlocked->gameObject();

    RectTransform* active = Layer(unlocked, "Active");
    // The module gets two handles: the icon picture alone, and the whole layer for switching the
    // face.
    module->activeImage = FacePicture(Face(active, theme.neutral)->transform(), options.icon, options.size);
    module->activeVariant = active->gameObject();

    RectTransform* inactive = Layer(unlocked, "Inactive");
    // Face reads only the face and lip colours, so the last member can stay empty.
    Engine::UI::ButtonColors grey{
        {{0.86f, 0.85f, 0.92f, 1}, {0.78f, 0.77f, 0.86f, 1}}, {0.64f, 0.62f, 0.74f, 1}, {}};
    Image* dull = FacePicture(Face(inactive, grey)->transform(), options.icon, options.size);
    dull->color = {0.75f, 0.75f, 0.8f, 0.55f};
    module->inactiveImage = dull;
    module->inactiveVariant = inactive->gameObject();
    inactive->gameObject()->SetActive(false);

    Image* price = BottomTag(unlocked, "Price", theme.primary.face, options.size);
    ScreenParts::Icon(price->transform(), "coin", 62, {0, 0.5f}, {4, 0});
    // The wide left inset leaves room for the coin. In a tag 168 wide the number gets 168 - 56 -
    // 10 = 102 units and is centred at 107 instead of 84.
    module->priceTMP = ScreenParts::FillLabel(price->transform(), "0", theme.smallSize + 4, theme.textOnColor,
                                              true, Engine::UI::TextAnchor::MiddleCenter, {56, 0, 10, 0});
    module->priceTMP->shadowColor = theme.textShadow;
    module->pricePanel = price->gameObject();

    // Takes exactly the same place and size as the price tag, so only one of the two should be on
    // at a time; the price starts on.
    Image* free = BottomTag(unlocked, "Free", theme.success.face, options.size);
    Text* freeText =
        ScreenParts::FillLabel(free->transform(), "Free", theme.smallSize + 4, theme.textOnColor);
    freeText->shadowColor = theme.textShadow;
    module->infiniyPanel = free->gameObject();
    free->gameObject()->SetActive(false);

    Image* owned = ScreenParts::Pill(unlocked, "Owned", theme.danger.face, 40);
    // Centred on the corner radius of 40, an 80 by 80 pill becomes a circle. It is anchored to the
    // top right corner and pushed 16 units outwards both ways.
    owned->rectTransform()->Place({1, 1}, {80, 80}, {16, 16});
    owned->borderWidth = 5;
    owned->borderColor = {1, 1, 1, 1};
    module->ownCountTMP =
        ScreenParts::FillLabel(owned->transform(), "0", theme.smallSize + 4, theme.textOnColor);
    module->ownCountPanel = owned->gameObject();
    owned->gameObject()->SetActive(false);
}

// The locked look has its own face and tag instead of recolouring the unlocked one, so changing
// state means switching two layers. It starts off because Unlocked starts on; "Level 1" stands
// until levelTMP is given another text.
void BuildLocked(BoosterButtonModule* module, RectTransform* root,
                 const BoosterButtonBuilder::Options& options) {
    const UiTheme& theme = UiTheme::Current();
    RectTransform* locked = Layer(root, "Locked");
    Engine::UI::ButtonColors shut{
        {{0.80f, 0.78f, 0.92f, 1}, {0.70f, 0.68f, 0.84f, 1}}, {0.56f, 0.53f, 0.72f, 1}, {}};
    Image* face = Face(locked, shut);
    ScreenParts::Icon(face->transform(), "lock", options.size * 0.5f, {0.5f, 0.5f}, {0, 14});
    Image* level = BottomTag(locked, "Unlock Level", {theme.header, theme.headerBottom}, options.size);
    module->levelTMP =
        ScreenParts::FillLabel(level->transform(), "Level 1", theme.smallSize, theme.textOnColor);
    module->locked = locked->gameObject();
    locked->gameObject()->SetActive(false);
}

// Uses two objects: the panel holds the place above the button and is switched on and off, while
// the child carries the rotation and the bobbing. The bob therefore never changes where the panel
// stands.
void BuildArrow(BoosterButtonModule* module, RectTransform* root) {
    RectTransform* panel = UiBuilder::Object("Arrow", root);
    panel->Place({0.5f, 1}, {110, 110}, {0, 12});
    // With its pivot at the bottom middle, the panel stands 12 units above the button's top edge
    // and reaches up to 122.
    panel->SetPivot({0.5f, 0});
    Image* arrow = UiBuilder::Icon(panel, "arrow", 110);
    arrow->rectTransform()->Stretch();
    // The atlas arrow points right; turned a quarter clockwise it points down at the button.
    arrow->rectTransform()->SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 0, 1)));
    // Added after the stretch because Bobbing takes the anchored position it finds when enabled as
    // its rest point, and returns there when disabled.
    arrow->gameObject()->AddComponent<Bobbing>();
    module->arrowImageGO = arrow->gameObject();
    module->arrowPanel = panel->gameObject();
    panel->gameObject()->SetActive(false);
}

}  // namespace

BoosterButtonModule* BoosterButtonBuilder::Build(Engine::Transform* parent, const Options& options) {
    // The subtraction only shapes the object's name; the module below gets the id unchanged.
    RectTransform* root =
        UiBuilder::Object("Booster " + std::to_string(static_cast<int>(options.id) - 21), parent);
    root->SetSizeDelta({options.size, options.size});
    // Reports the square's size to a parent layout; a flexible width of 0 keeps spare room from
    // widening the button.
    UiBuilder::Size(root, options.size, options.size)->SetFlexibleWidth(0);
    // The whole square takes the press; the faces under it only show the state.
    auto* hit = root->gameObject()->AddComponent<Image>();
    // Zero alpha keeps the press area invisible while it still serves as the button's target
    // graphic.
    hit->color = {1, 1, 1, 0};
    auto* button = root->gameObject()->AddComponent<Engine::UI::Button>();
    button->targetGraphic = hit;
    button->pressedScale = 0.92f;
    button->colors.disabledColor = {1, 1, 1, 1};  // the inactive face says it already

    auto* module = root->gameObject()->AddComponent<BoosterButtonModule>();
    module->id = options.id;
    module->button = button;
    if (options.helpPanel) module->helpPanel = options.helpPanel;

    BuildUnlocked(module, root, options);
    BuildLocked(module, root, options);
    BuildArrow(module, root);
    // The bubble is wider than the button, 399 units for a size of 210.
    const NotEnoughCoins::Bubble refusal = NotEnoughCoins::BuildBubble(root, options.size * 1.9f);
    module->refusalPanel = refusal.panel;
    module->refusalTMP = refusal.label;
    root->gameObject()->SetActive(false);
    return module;
}

}  // namespace Stackfold
