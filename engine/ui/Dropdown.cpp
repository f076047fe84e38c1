// Dropdown value handling and the list it opens above everything else.
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTheme.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Engine::UI {

// Clamps to the list, so with 3 options an index of 7 becomes 2 and -1 becomes 0. The empty case
// is split off because std::clamp needs its upper bound to be no lower than its lower one. The
// caption is refreshed before listeners run, so they see the new value and text together.
void Dropdown::SetValue(int index) {
    int clamped = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    bool changed = clamped != current;
    current = clamped;
    RefreshShownValue();
    if (changed) onValueChanged.Invoke(current);
}

void Dropdown::SetValueWithoutNotify(int index) {
    current = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t, {}});
    RefreshShownValue();
}

// Drops the value back to 0 and blanks the caption, but does not fire onValueChanged.
void Dropdown::ClearOptions() {
    options.clear();
    current = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = captionText.Get())
        caption->text =
            current < static_cast<int>(options.size()) ? options[static_cast<size_t>(current)].text : "";
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

void Dropdown::Hide() {
    // When the whole screen goes, the list is already on its way out with it.
    if (GameObject* open = list.Get(); open && !open->IsDestroyPending()) Destroy(open);
    // IsExpanded() turns false at once, so a new Show() need not wait for the old list to finish
    // being destroyed.
    list.Reset();
}

// Relies on the "Item" name prefix given in Show(); the blocker also carries a Button and is kept
// out by its name.
std::vector<Button*> Dropdown::ListItems() const {
    std::vector<Button*> items;
    if (!IsExpanded()) return items;
    for (Button* b : list->GetComponentsInChildren<Button>())
        if (b->gameObject()->name().rfind("Item", 0) == 0) items.push_back(b);
    return items;
}

// Does nothing when already open, without options, or outside a canvas. The whole list is built
// anew on each opening, so options changed while it is open appear only the next time.
void Dropdown::Show() {
    if (IsExpanded() || options.empty()) return;
    auto* canvas = gameObject()->GetComponentInParent<Canvas>();
    if (!canvas) return;
    const UiTheme& theme = UiTheme::Current();
    RectTransform* root = canvas->rootCanvas()->rectTransform();

    // The list lives on the root canvas, in a layer of its own above every other canvas.
    RectTransform* layer = UiBuilder::Object("Dropdown List", root);
    layer->Stretch();
    auto* listCanvas = layer->gameObject()->AddComponent<Canvas>();
    listCanvas->overrideSorting = true;
    listCanvas->sortOrder = ListSortOrder;
    list = layer->gameObject();

    // Fills the whole layer beneath the list panel, so a press beside the panel lands here and
    // closes the list.
    Image* blocker = UiBuilder::Panel(layer, "Blocker", theme.overlay, 0);
    blocker->rectTransform()->Stretch();
    auto* close = blocker->gameObject()->AddComponent<Button>();
    // The listeners hold a Ref, not a bare pointer, and test it before use, because the dropdown
    // can be destroyed before they run.
    Ref<Dropdown> self(this);
    close->onClick.AddListener([self] {
        if (self) self->Hide();
    });

    // Where this dropdown is, in the layer's space.
    glm::mat4 toLayer = layer->worldToLocalMatrix();
    auto corners = rectTransform()->GetWorldCorners();
    glm::vec2 bottomLeft(toLayer * glm::vec4(corners[0], 1)), topRight(toLayer * glm::vec4(corners[2], 1));
    float width = topRight.x - bottomLeft.x;
    // 12 options with a maximum of 5 show 5 rows, 3 options show 3, and a maximum of 0 or less
    // still shows one.
    int visible = std::min(static_cast<int>(options.size()), std::max(1, maxVisibleItems));
    float inset = 14, gap = 16;
    float height = static_cast<float>(visible) * itemHeight + 2 * inset;
    Rect area = layer->rect();
    float top = bottomLeft.y - gap;
    // Opens below by default and flips above only if it overflows below and fits above. With an
    // area from -500 to 500, a dropdown from -300 to -200 and height 678, below would reach -994,
    // so top becomes -200 + 16 + 678 = 494.
    if (top - height < area.y && topRight.y + gap + height <= area.yMax()) top = topRight.y + gap + height;

    Image* panel = UiBuilder::Panel(layer, "List Panel", theme.card, theme.smallCornerRadius);
    panel->shadowColor = theme.cardShadow;
    panel->shadowOffset = {0, -10};
    panel->shadowSoftness = 26;
    panel->rectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // A top-left pivot lets the position below be given as the panel's top-left corner.
    panel->rectTransform()->SetPivot({0, 1});
    panel->rectTransform()->SetSizeDelta({width, height});
    panel->rectTransform()->SetAnchoredPosition({bottomLeft.x, top});

    Transform* itemsParent = nullptr;
    if (static_cast<int>(options.size()) > visible) {
        ScrollRect* scroll = UiBuilder::ScrollView(panel->transform(), "List Scroll");
        scroll->gameObject()->ReplaceTransform<RectTransform>()->Stretch(glm::vec4(inset));
        auto* column = scroll->content->GetComponent<VerticalLayoutGroup>();
        // Without padding or spacing the visible rows fill the inset panel exactly: 5 rows of 130
        // plus 2 * 14 give its height of 678.
        column->padding = {};
        column->spacing = 0;
        itemsParent = scroll->content.Get();
        scroll->movementType = MovementType::Clamped;
    } else {
        RectTransform* column = UiBuilder::Column(panel->transform(), 0);
        column->Stretch(glm::vec4(inset));
        itemsParent = column;
    }
    for (size_t i = 0; i < options.size(); ++i) {
        bool chosen = static_cast<int>(i) == current;
        Image* item = UiBuilder::Panel(
            itemsParent, "Item " + options[i].text,
            chosen ? Rgba(theme.accent.r, theme.accent.g, theme.accent.b, 0.14f) : Rgba(1, 1, 1, 0),
            theme.smallCornerRadius * 0.75f);
        UiBuilder::Size(item, -1, itemHeight)->SetMinHeight(itemHeight);
        auto* button = item->gameObject()->AddComponent<Button>();
        button->targetGraphic = item;
        button->colors.pressedColor = {0.85f, 0.85f, 0.95f, 1};
        Text* label = UiBuilder::Label(item->transform(), options[i].text, theme.bodySize,
                                       chosen ? theme.accent : theme.text);
        label->bold = chosen;
        // The wide right margin keeps long text clear of the check mark, which takes 52 plus its
        // 28 offset, 80 in all.
        label->rectTransform()->Stretch({28, 0, 100, 0});
        if (chosen) {
            Image* check = UiBuilder::Icon(item->transform(), "check", 52, theme.accent);
            check->rectTransform()->Place({1, 0.5f}, {52, 52}, {-28, 0});
        }
        // Captured by value, so each item keeps its own index after the loop moves on.
        int index = static_cast<int>(i);
        button->onClick.AddListener([self, index] {
            if (!self) return;
            self->SetValue(index);
            self->Hide();
        });
    }
}

}  // namespace Engine::UI
