// Builds widgets in code, styled by UiTheme, so screens are short templates:
//   auto* canvas = UiBuilder::Canvas("Menu");
//   auto* card = UiBuilder::Card(UiBuilder::SafeArea(canvas->transform())->transform(), "Settings");
//   UiBuilder::Button(card, "Play", ButtonStyle::Primary, [] { ... });
// Every widget gets a LayoutElement with a touch-friendly size, so it sits well in rows and columns.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace Engine::UI {

class Button;
class Canvas;
class Dropdown;
class EventSystem;
class Image;
class LayoutElement;
class SafeAreaFitter;
class ScrollRect;
class Slider;
class Toggle;
class ToggleGroup;

enum class ButtonStyle { Primary, Secondary, Success, Danger, Neutral };

struct UiBuilder {
    // A scene object with a RectTransform under `parent` (a root object without one).
    static RectTransform* Object(const std::string& name, Transform* parent = nullptr);
    // The scene's event system, created when there is none yet.
    static UI::EventSystem* EnsureEventSystem();
    // A root canvas scaled from the 1080 x 1920 reference so the reference area always fits.
    static UI::Canvas* Canvas(const std::string& name, int sortOrder = 0);
    // A full-size rectangle kept inside the device's safe area: put a screen's content here.
    static SafeAreaFitter* SafeArea(Transform* parent);
    // A full-size gradient behind a screen.
    static UI::Image* Backdrop(Transform* parent);

    static UI::Image* Panel(Transform* parent, const std::string& name, Rgba color, float cornerRadius = -1);
    // A rounded white card with a soft shadow, laying its children out in a column; returns where
    // children go.
    static RectTransform* Card(Transform* parent, const std::string& title = "");
    static RectTransform* Column(Transform* parent, float spacing = -1, Padding padding = {});
    static RectTransform* Row(Transform* parent, float spacing = -1, Padding padding = {});
    // Empty space in a row or column.
    static RectTransform* Spacer(Transform* parent, float width, float height);

    static UI::Text* Label(Transform* parent, const std::string& text, float fontSize = -1,
                           std::optional<Rgba> color = std::nullopt,
                           TextAnchor alignment = TextAnchor::MiddleLeft);
    static UI::Text* Heading(Transform* parent, const std::string& text);
    static UI::Button* Button(Transform* parent, const std::string& label,
                              ButtonStyle style = ButtonStyle::Primary, std::function<void()> onClick = {});
    static UI::Button* IconButton(Transform* parent, const std::string& icon,
                                  ButtonStyle style = ButtonStyle::Neutral,
                                  std::function<void()> onClick = {});
    static UI::Image* Icon(Transform* parent, const std::string& icon, float size = 96, Rgba tint = Rgba(1));
    static UI::Slider* Slider(Transform* parent, float min, float max, float value,
                              bool wholeNumbers = false);
    // A check box with a label; with a group it is a round radio button.
    static UI::Toggle* Toggle(Transform* parent, const std::string& label, bool isOn = false,
                              ToggleGroup* group = nullptr);
    static UI::InputField* InputField(Transform* parent, const std::string& placeholder,
                                      ContentType contentType = ContentType::Standard,
                                      const std::string& text = "");
    static UI::Dropdown* Dropdown(Transform* parent, const std::vector<std::string>& options, int value = 0);
    // A vertical scroll view whose content column grows with what is put in it (scroll->content).
    static UI::ScrollRect* ScrollView(Transform* parent, const std::string& name = "Scroll View");
    // A bar along the right edge of a vertical scroll view: its handle shows where the view is and
    // dragging it (or pressing the track) moves the view there. The viewport gives it room.
    static UI::Slider* ScrollBar(UI::ScrollRect* scroll);
    // A rounded track with a horizontal fill; returns the fill image (set fillAmount to move it).
    static UI::Image* ProgressBar(Transform* parent, float fill);

    // The LayoutElement of an object (added when missing) with preferred sizes; negative: unchanged.
    static LayoutElement* Size(Transform* target, float preferredWidth, float preferredHeight);
    static LayoutElement* Size(Component* target, float preferredWidth, float preferredHeight) {
        return Size(target->transform(), preferredWidth, preferredHeight);
    }
};

}  // namespace Engine::UI
