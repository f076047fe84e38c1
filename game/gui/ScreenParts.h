// The pieces the game's screen templates are made of, in the one house look of UiTheme: the
// screen root (canvas, scaler, fading group, safe area), pills, badges, cards and dimmers.
// Used by the gameplay, win, lose and tutorial screen templates.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTheme.h"
#include "vorn/auto_gui/ID.h"
#include "vorn/auto_gui/screens/GUIScreen.h"

namespace Stackfold {

// Drawing orders of the game's screens: the tutorial banner over the gameplay HUD, and the end
// screens over both (a banner still up when the level ends goes under the dimmer).
struct ScreenSortOrder {
    static constexpr int Home = 95;  // never shown together with the HUD
    static constexpr int Gameplay = 100;
    static constexpr int Tutorial = 105;
    static constexpr int GameOver = 110;
    static constexpr int Pause = 115;     // over the HUD and a banner
    static constexpr int Settings = 120;  // over everything the game shows
};

struct ScreenParts {
    struct Root {
        GUIScreen* screen;
        Engine::UI::RectTransform* rect;      // the whole screen
        Engine::UI::RectTransform* safeArea;  // where the screen's content goes
    };

    // Makes `root` a full-screen screen of the kind: a canvas scaled from the 1080 x 1920 reference
    // (matching the width on phones, the height on wider screens), a canvas group to fade and a
    // safe-area child. Nothing on it takes the pointer, so the board under it stays playable.
    static Root MakeScreen(Engine::GameObject& root, GUIScreenType type, int sortOrder);

    // A rounded capsule filled with a vertical gradient; it does not take the pointer.
    static Engine::UI::Image* Pill(Engine::Transform* parent, const std::string& name,
                                   const Engine::UI::Gradient& fill, float radius);
    // The white card with a soft shadow that groups a screen's values.
    static Engine::UI::Image* Card(Engine::Transform* parent, const std::string& name);
    // A label stretched over its parent (inset by `insets`: left, bottom, right, top), on one line.
    static Engine::UI::Text* FillLabel(
        Engine::Transform* parent, const std::string& text, float fontSize, Engine::Rgba color,
        bool bold = true, Engine::UI::TextAnchor alignment = Engine::UI::TextAnchor::MiddleCenter,
        glm::vec4 insets = glm::vec4(0));
    // White bold text with a soft shadow and a dark outline, readable over the bright board.
    static Engine::UI::Text* BrightLabel(Engine::Transform* parent, const std::string& text, float fontSize);
    // A sprite from the icon atlas of `size`, hung at `anchor` of its parent.
    static Engine::UI::Image* Icon(Engine::Transform* parent, const std::string& icon, float size,
                                   glm::vec2 anchor = {0.5f, 0.5f}, glm::vec2 offset = glm::vec2(0));
    // The card of an end screen: centred, popping in, with its title on a ribbon (in a
    // button style's colours) over the top edge.
    // Returns the card; its content is placed from its top or bottom edge.
    static Engine::UI::Image* EndCard(const Root& root, const std::string& title,
                                      const Engine::UI::ButtonColors& ribbon, float height);
    // A big button of an end screen, centred with its bottom `bottom` units above the card's bottom.
    static Engine::UI::Button* EndButton(Engine::Transform* card, const std::string& label,
                                         Engine::UI::ButtonStyle style, float bottom);
    // The end card's bottom row: a small Home button on the left beside the card's main button
    // (`main`, `mainStyle`), both `bottom` units above the card's bottom; each bound to its id.
    static void EndButtonRow(GUIScreen* screen, Engine::Transform* card, const std::string& main,
                             Engine::UI::ButtonStyle mainStyle,
                             VornExtensions::AutoGUI::Modules::Identity::ID mainId,
                             VornExtensions::AutoGUI::Modules::Identity::ID homeId, float bottom);
    // Makes `button` execute the connection of `id`: a button module in the screen's list; the
    // button stays hidden until the connection binds.
    static void BindButton(GUIScreen* screen, Engine::UI::Button* button,
                           VornExtensions::AutoGUI::Modules::Identity::ID id);
    // A full-screen tint behind an end screen's card; it takes the pointer so the board under it
    // cannot be played while the card is up.
    static Engine::UI::Image* Dimmer(Engine::Transform* parent);
};

// The flat colour pair for a gradient that is not one.
inline Engine::UI::Gradient Flat(Engine::Rgba color) {
    return {color, color};
}

}  // namespace Stackfold
