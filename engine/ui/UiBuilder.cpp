// The widget builders: each makes the object tree of one widget and styles it from the theme.
#include "engine/ui/UiBuilder.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/IconAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputCaret.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiTheme.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Engine::UI {

namespace {

// Looked up on each call, so a widget takes the theme that is current while it is built; nothing
// here restyles it later.
const UiTheme& Theme() {
    return UiTheme::Current();
}

// Neutral leaves the switch for the final return, which also catches a value outside the enum, so
// every path returns a colour set.
const ButtonColors& ColorsOf(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Primary:
            return Theme().primary;
        case ButtonStyle::Secondary:
            return Theme().secondary;
        case ButtonStyle::Success:
            return Theme().success;
        case ButtonStyle::Danger:
            return Theme().danger;
        case ButtonStyle::Neutral:
            break;
    }
    return Theme().neutral;
}

// A chunky face with a darker lip under it: the look of everything pressable.
Image* AddFace(RectTransform* rt, const ButtonColors& colors, float radius) {
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->color = colors.face.top;
    image->gradientBottom = colors.face.bottom;
    image->cornerRadius = radius;
    // The lip is the image's own shadow, moved straight down by lipHeight and kept nearly sharp by
    // the low softness, so it needs no extra object.
    image->shadowColor = colors.lip;
    image->shadowOffset = {0, -Theme().lipHeight};
    image->shadowSoftness = 1.5f;
    return image;
}

// Invisible through zero alpha, but still an Image on the object, which gives the pointer a
// surface to hit across the whole rectangle.
Image* Transparent(RectTransform* rt) {
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->color = {1, 1, 1, 0};
    return image;
}

// Sets the shared press response. A widget that wants another value, as the dropdown does for
// pressedScale, must set it after this call or it is overwritten.
void Pressable(Selectable* s, Graphic* target) {
    s->targetGraphic = target;
    s->pressedScale = 0.95f;
    s->colors.pressedColor = {0.88f, 0.88f, 0.88f, 1};
    s->colors.highlightedColor = {1.03f, 1.03f, 1.03f, 1};
    s->colors.disabledColor = {0.80f, 0.80f, 0.84f, 0.6f};
}

// "Button" with label "Play" gives "Button Play"; an empty label gives just "Button", with no
// trailing space.
std::string Named(const char* kind, const std::string& label) {
    return label.empty() ? kind : std::string(kind) + " " + label;
}

}  // namespace

// The new object's transform is replaced by a RectTransform, so callers should go on with the
// pointer returned here.
RectTransform* UiBuilder::Object(const std::string& name, Transform* parent) {
    GameObject* object = World::Current().CreateGameObject(name, parent);
    return object->ReplaceTransform<RectTransform>();
}

// Looks for an existing event system first, so calling this for each screen does not add a second
// one.
EventSystem* UiBuilder::EnsureEventSystem() {
    if (EventSystem* existing = World::Current().FindObjectOfType<UI::EventSystem>()) return existing;
    return World::Current().CreateGameObject("EventSystem")->AddComponent<UI::EventSystem>();
}

Canvas* UiBuilder::Canvas(const std::string& name, int sortOrder) {
    RectTransform* rt = Object(name);
    // The UI:: prefix is needed because plain Canvas inside this function names the builder
    // function, not the type. The other builders named after their widget do the same.
    auto* canvas = rt->gameObject()->AddComponent<UI::Canvas>();
    canvas->sortOrder = sortOrder;
    auto* scaler = rt->gameObject()->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->screenMatchMode = ScreenMatchMode::Expand;
    // Laid out last, once the sort order and the scaler's settings are in place.
    canvas->UpdateLayout();
    return canvas;
}

SafeAreaFitter* UiBuilder::SafeArea(Transform* parent) {
    RectTransform* rt = Object("Safe Area", parent);
    rt->Stretch();
    auto* fitter = rt->gameObject()->AddComponent<SafeAreaFitter>();
    // Applied at once, so the area is fitted before the caller puts children in it.
    fitter->Apply();
    return fitter;
}

Image* UiBuilder::Backdrop(Transform* parent) {
    RectTransform* rt = Object("Backdrop", parent);
    rt->Stretch();
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->color = Theme().backdrop.top;
    image->gradientBottom = Theme().backdrop.bottom;
    return image;
}

Image* UiBuilder::Panel(Transform* parent, const std::string& name, Rgba color, float cornerRadius) {
    RectTransform* rt = Object(name, parent);
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->color = color;
    // A negative radius asks for the theme's; zero is a real value and gives square corners.
    image->cornerRadius = cornerRadius < 0 ? Theme().cornerRadius : cornerRadius;
    return image;
}

RectTransform* UiBuilder::Card(Transform* parent, const std::string& title) {
    Image* image = Panel(parent, Named("Card", title), Theme().card);
    image->shadowColor = Theme().cardShadow;
    image->shadowOffset = {0, -10};
    image->shadowSoftness = 26;
    auto* group = image->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->padding = Padding::All(Theme().padding);
    group->spacing = Theme().spacing;
    // The heading is the first child, so the layout group puts it above whatever the caller adds
    // to the card later. An empty title adds no heading and leaves no gap.
    if (!title.empty()) Heading(image->transform(), title);
    return image->rectTransform();
}

RectTransform* UiBuilder::Column(Transform* parent, float spacing, Padding padding) {
    RectTransform* rt = Object("Column", parent);
    auto* group = rt->gameObject()->AddComponent<VerticalLayoutGroup>();
    // Negative spacing means the theme's default, while zero packs the children without a gap.
    group->spacing = spacing < 0 ? Theme().spacing : spacing;
    group->padding = padding;
    return rt;
}

RectTransform* UiBuilder::Row(Transform* parent, float spacing, Padding padding) {
    RectTransform* rt = Object("Row", parent);
    auto* group = rt->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->spacing = spacing < 0 ? Theme().spacing : spacing;
    group->padding = padding;
    group->childAlignment = TextAnchor::MiddleLeft;
    // Spare width is shared among the children, but their heights are not forced, so items of
    // different height sit centred on the row's middle line.
    group->childForceExpandWidth = true;
    group->childForceExpandHeight = false;
    return rt;
}

RectTransform* UiBuilder::Spacer(Transform* parent, float width, float height) {
    RectTransform* rt = Object("Spacer", parent);
    // A negative width or height is skipped by Size, which leaves that direction without a
    // preferred value.
    Size(rt, width, height);
    return rt;
}

Text* UiBuilder::Label(Transform* parent, const std::string& text, float fontSize, std::optional<Rgba> color,
                       TextAnchor alignment) {
    RectTransform* rt = Object("Label", parent);
    auto* label = rt->gameObject()->AddComponent<Text>();
    label->text = text;
    // A size of zero or below stands for the theme's body size, and a missing colour for the
    // theme's text colour.
    label->fontSize = fontSize > 0 ? fontSize : Theme().bodySize;
    label->color = color.value_or(Theme().text);
    label->alignment = alignment;
    // Labels sit on top of buttons, toggles and fields; without this they would take the press
    // meant for the widget beneath.
    label->raycastTarget = false;
    // Gives the label a size of its own where no layout group sets one. Builders that stretch the
    // label afterwards replace it.
    rt->SetSizeDelta({label->PreferredWidthNow(), label->PreferredHeightFor(0)});
    return label;
}

Text* UiBuilder::Heading(Transform* parent, const std::string& text) {
    Text* label = Label(parent, text, Theme().headingSize, Theme().text);
    label->bold = true;
    return label;
}

Button* UiBuilder::Button(Transform* parent, const std::string& label, ButtonStyle style,
                          std::function<void()> onClick) {
    const ButtonColors& colors = ColorsOf(style);
    RectTransform* rt = Object(Named("Button", label), parent);
    // Provisional: the final width is known only after the text has been made and measured below.
    rt->SetSizeDelta({420, Theme().touchTarget});
    Image* face = AddFace(rt, colors, Theme().cornerRadius);
    auto* button = rt->gameObject()->AddComponent<UI::Button>();
    Pressable(button, face);
    Text* text = Label(rt, label, Theme().buttonTextSize, colors.text, TextAnchor::MiddleCenter);
    text->bold = true;
    // Keeps the caption on one line however narrow the button becomes.
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    if (style != ButtonStyle::Neutral) text->shadowColor = Theme().textShadow;
    text->rectTransform()->Stretch({24, 0, 24, 0});
    // Measured after bold is set, as weight can change the width. The 48 matches the two side
    // insets of 24. With a touch target of 120, padding 24 and text 150 wide, the choice is
    // between 240 and 150 + 48 + 48 = 246, so the button is 246 wide; a short text would get 240.
    float width = std::max(Theme().touchTarget * 2, text->PreferredWidthNow() + 2 * Theme().padding + 48);
    // The minimum width is smaller than the preferred one, so a crowded row may squeeze the button
    // down to a square of touchTarget but no further.
    Size(rt, width, Theme().touchTarget)->SetMinHeight(Theme().touchTarget)->SetMinWidth(Theme().touchTarget);
    // Repeats the size on the rectangle itself, for parents that have no layout group to read the
    // layout element.
    rt->SetSizeDelta({width, Theme().touchTarget});
    // An empty function is not added, because calling an empty std::function throws.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

Button* UiBuilder::IconButton(Transform* parent, const std::string& icon, ButtonStyle style,
                              std::function<void()> onClick) {
    const ButtonColors& colors = ColorsOf(style);
    RectTransform* rt = Object(Named("Icon Button", icon), parent);
    float side = Theme().touchTarget;
    rt->SetSizeDelta({side, side});
    Image* face = AddFace(rt, colors, Theme().cornerRadius);
    auto* button = rt->gameObject()->AddComponent<UI::Button>();
    Pressable(button, face);
    Image* glyph = Icon(rt, icon, side * 0.68f);
    // Icon sizes its object but does not position it, so the glyph is centred here. With a side of
    // 100 it is 68 across.
    glyph->rectTransform()->Place({0.5f, 0.5f}, {side * 0.68f, side * 0.68f});
    // Minimum and preferred sizes are equal and the width is not flexible, so a row neither
    // squeezes the button nor widens it from its square shape.
    Size(rt, side, side)->SetMinWidth(side)->SetMinHeight(side)->SetFlexibleWidth(0);
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return button;
}

Image* UiBuilder::Icon(Transform* parent, const std::string& icon, float size, Rgba tint) {
    RectTransform* rt = Object(Named("Icon", icon), parent);
    rt->SetSizeDelta({size, size});
    auto* image = rt->gameObject()->AddComponent<Image>();
    image->sprite = IconAtlas::Current().Get(icon);
    image->color = tint;
    // The box is square, so an icon of another shape is fitted inside it instead of being
    // distorted.
    image->preserveAspect = true;
    // Lets the press through to the button that carries the icon.
    image->raycastTarget = false;
    Size(rt, size, size)->SetFlexibleWidth(0);
    return image;
}

Slider* UiBuilder::Slider(Transform* parent, float min, float max, float value, bool wholeNumbers) {
    const UiTheme& theme = Theme();
    float handle = 88, track = 30;
    RectTransform* rt = Object("Slider", parent);
    rt->SetSizeDelta({600, theme.touchTarget});
    Transparent(rt);  // the whole height takes the press, not only the thin track
    // The -1 leaves the width without a preference, so the parent decides it; only the height is
    // fixed.
    Size(rt, -1, theme.touchTarget)->SetMinHeight(theme.touchTarget);
    auto* slider = rt->gameObject()->AddComponent<UI::Slider>();

    Image* trackImage = Panel(rt, "Track", theme.track, track * 0.5f);
    RectTransform* trackRt = trackImage->rectTransform();
    trackRt->SetAnchors({0, 0.5f}, {1, 0.5f});
    // The track is one handle width shorter than the widget, so the handle stays inside at both
    // ends. At 600 wide the track runs from 44 to 556, and an 88 handle centred on either end just
    // reaches the widget's edge.
    trackRt->SetSizeDelta({-handle, track});
    trackRt->SetAnchoredPosition({0, 0});

    RectTransform* fillArea = Object("Fill Area", trackRt);
    fillArea->Stretch();
    Image* fill = Panel(fillArea, "Fill", theme.accent, track * 0.5f);
    fill->gradientBottom = theme.headerBottom;
    // Starts as a zero-width strip on the left edge, full height; through fillRect the slider then
    // stretches it to the value.
    fill->rectTransform()->SetAnchors({0, 0}, {0, 1});
    fill->rectTransform()->SetSizeDelta({0, 0});
    fill->rectTransform()->SetAnchoredPosition({0, 0});

    RectTransform* slideArea = Object("Handle Slide Area", trackRt);
    // The handle's parent is the area the slider maps the pointer to, so this must cover the same
    // span as the track for a press to land on the value under it.
    slideArea->Stretch();
    Image* knob = Panel(slideArea, "Handle", {1, 1, 1, 1}, handle * 0.5f);
    knob->borderWidth = 6;
    knob->borderColor = theme.accent;
    knob->shadowColor = theme.cardShadow;
    knob->shadowOffset = {0, -5};
    knob->shadowSoftness = 10;
    // Anchored to a point on the middle line, so the knob keeps its 88 square size while it
    // slides.
    knob->rectTransform()->SetAnchors({0, 0.5f}, {0, 0.5f});
    knob->rectTransform()->SetSizeDelta({handle, handle});
    knob->rectTransform()->SetAnchoredPosition({0, 0});

    // The rectangles are handed over before the range and value, so the slider already knows its
    // parts when those are set.
    slider->fillRect = fill->rectTransform();
    slider->handleRect = knob->rectTransform();
    // The handle shows the press tint, although the whole transparent rectangle accepts the press.
    slider->targetGraphic = knob;
    slider->colors.pressedColor = {0.92f, 0.92f, 0.92f, 1};
    // The range must come before the value: a new slider spans 0 to 1, so a value of 5 set first
    // would be held to 1. Rounding is switched on before the value for the same reason.
    slider->SetMinValue(min);
    slider->SetMaxValue(max);
    slider->SetWholeNumbers(wholeNumbers);
    slider->SetValueWithoutNotify(value);
    return slider;
}

Toggle* UiBuilder::Toggle(Transform* parent, const std::string& label, bool isOn, ToggleGroup* group) {
    const UiTheme& theme = Theme();
    float box = 76;
    // Belonging to a group changes the look as well as the behaviour: a round box with a dot
    // instead of a square with a check mark.
    bool radio = group != nullptr;
    RectTransform* rt = Object(Named("Toggle", label), parent);
    rt->SetSizeDelta({500, theme.touchTarget});
    Transparent(rt);
    Size(rt, -1, theme.touchTarget)->SetMinHeight(theme.touchTarget);
    auto* row = rt->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 26;
    row->childAlignment = TextAnchor::MiddleLeft;
    row->childForceExpandHeight = false;

    // Half of 76 as corner radius makes the radio box a full circle.
    Image* boxImage = Panel(rt, "Box", theme.field, radio ? box * 0.5f : 22);
    boxImage->borderWidth = 4;
    boxImage->borderColor = theme.fieldBorder;
    Size(boxImage, box, box)->SetFlexibleWidth(0);
    Image* check = Panel(boxImage->transform(), "Check", theme.accent, radio ? box * 0.5f : 16);
    // The inset sets the size of the inner shape: 76 less 16 on each side leaves a dot of 44, and
    // less 8 on each side a square of 60.
    check->rectTransform()->Stretch(glm::vec4(radio ? 16 : 8));
    check->raycastTarget = false;
    if (!radio) {
        // A child of the check, so it shows and hides with it. The stretch overrides the size
        // given to Icon and leaves 6 units around the mark.
        Image* mark = Icon(check->transform(), "check", box - 24, {1, 1, 1, 1});
        mark->rectTransform()->Stretch(glm::vec4(6));
    }
    Text* text = Label(rt, label);
    text->horizontalOverflow = HorizontalWrapMode::Overflow;

    auto* toggle = rt->gameObject()->AddComponent<UI::Toggle>();
    toggle->targetGraphic = boxImage;
    toggle->colors.pressedColor = {0.9f, 0.9f, 0.9f, 1};
    toggle->graphic = check;
    toggle->SetIsOnWithoutNotify(isOn);
    // The check object is created active while a new toggle starts off, so its state is set
    // directly and does not depend on SetIsOnWithoutNotify seeing a change.
    check->gameObject()->SetActive(isOn);
    // Joined last, so the group meets a toggle whose state and graphic are already set.
    if (group) toggle->SetGroup(group);
    return toggle;
}

InputField* UiBuilder::InputField(Transform* parent, const std::string& placeholder, ContentType contentType,
                                  const std::string& text) {
    const UiTheme& theme = Theme();
    RectTransform* rt = Object("Input Field", parent);
    rt->SetSizeDelta({600, theme.touchTarget});
    Image* background = rt->gameObject()->AddComponent<Image>();
    background->color = theme.field;
    background->cornerRadius = theme.smallCornerRadius;
    background->borderWidth = 4;
    background->borderColor = theme.fieldBorder;
    Size(rt, -1, theme.touchTarget)->SetMinHeight(theme.touchTarget);

    RectTransform* area = Object("Text Area", rt);
    area->Stretch({32, 8, 32, 8});
    // Both texts below overflow on one line instead of wrapping; the mask cuts off what runs past
    // the field's inner area.
    area->gameObject()->AddComponent<RectMask>();

    Text* hint = Label(area, placeholder, theme.bodySize, theme.textMuted);
    hint->rectTransform()->Stretch();
    hint->horizontalOverflow = HorizontalWrapMode::Overflow;
    hint->richText = false;

    Text* shown = Label(area, "", theme.bodySize, theme.text);
    shown->rectTransform()->Stretch();
    shown->horizontalOverflow = HorizontalWrapMode::Overflow;
    // With rich text on, tags are taken out of what is displayed. Off, whatever the user types
    // appears character for character.
    shown->richText = false;

    // A child of the text, stretched over it, so the caret works in the text's own rectangle and
    // moves along if the text is shifted.
    RectTransform* caretRt = Object("Caret", shown->rectTransform());
    caretRt->Stretch();
    auto* caret = caretRt->gameObject()->AddComponent<InputCaret>();

    auto* field = rt->gameObject()->AddComponent<UI::InputField>();
    field->targetGraphic = background;
    field->colors.selectedColor = {0.97f, 0.97f, 1.0f, 1};
    field->caretColor = theme.accent;
    field->focusedBorderColor = theme.accent;
    field->textComponent = shown;
    field->placeholder = hint;
    // Set before the initial text, so that text is already entered under the right content type.
    field->contentType = contentType;
    // The caret was made before the field existed, so the link back to it is closed here.
    caret->field = field;
    field->SetTextWithoutNotify(text);
    return field;
}

Dropdown* UiBuilder::Dropdown(Transform* parent, const std::vector<std::string>& options, int value) {
    const UiTheme& theme = Theme();
    RectTransform* rt = Object("Dropdown", parent);
    rt->SetSizeDelta({600, theme.touchTarget});
    Image* face = AddFace(rt, theme.neutral, theme.smallCornerRadius);
    face->borderWidth = 3;
    face->borderColor = theme.fieldBorder;
    Size(rt, -1, theme.touchTarget)->SetMinHeight(theme.touchTarget);
    auto* dropdown = rt->gameObject()->AddComponent<UI::Dropdown>();
    Pressable(dropdown, face);
    // Must follow Pressable, which sets 0.95. On a face 600 wide that would take 30 units off the
    // width; 0.98 takes 12.
    dropdown->pressedScale = 0.98f;

    Text* caption = Label(rt, "", theme.bodySize, theme.text);
    // The wide right inset keeps the caption clear of the arrow, which covers 40 to 96 units from
    // the right edge, leaving 24 between them. Longer captions are clipped.
    caption->rectTransform()->Stretch({36, 0, 120, 0});
    caption->horizontalOverflow = HorizontalWrapMode::Overflow;
    caption->verticalOverflow = VerticalWrapMode::Truncate;
    Image* arrow = Icon(rt, "arrow", 56);
    arrow->rectTransform()->Place({1, 0.5f}, {56, 56}, {-68, 0});
    arrow->rectTransform()->SetPivot({0.5f, 0.5f});
    // Set again after the pivot moves to the centre, so that -68 measures to the arrow's middle.
    // The rotation below turns about that same point.
    arrow->rectTransform()->SetAnchoredPosition({-68, 0});
    arrow->rectTransform()->SetLocalEulerAngles({0, 0, -90});  // the arrow points down at the list
    // Icon has already added the layout element, so the lookup finds one. Ignoring layout keeps
    // the placement made above.
    arrow->GetComponent<LayoutElement>()->SetIgnoreLayout(true);

    dropdown->captionText = caption;
    dropdown->itemHeight = theme.touchTarget;
    // The options go in before the value, which picks one of them, and after captionText, where
    // the choice is shown.
    dropdown->AddOptions(options);
    dropdown->SetValueWithoutNotify(value);
    return dropdown;
}

ScrollRect* UiBuilder::ScrollView(Transform* parent, const std::string& name) {
    RectTransform* rt = Object(name, parent);
    rt->SetSizeDelta({600, 800});
    Transparent(rt);  // presses between the items still start a drag
    auto* scroll = rt->gameObject()->AddComponent<ScrollRect>();

    RectTransform* viewport = Object("Viewport", rt);
    viewport->Stretch();
    viewport->gameObject()->AddComponent<RectMask>();

    RectTransform* content = Object("Content", viewport);
    // Pivot and anchors hold the content to the viewport's top edge at full width, so it grows
    // downwards as items are added and its first item stays at the top.
    content->SetPivot({0.5f, 1});
    content->SetAnchors({0, 1}, {1, 1});
    content->SetSizeDelta({0, 0});
    content->SetAnchoredPosition({0, 0});
    auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->spacing = Theme().spacing;
    column->padding = Padding::All(Theme().padding * 0.75f);
    auto* fitter = content->gameObject()->AddComponent<ContentSizeFitter>();
    // Only the height follows the items; the width comes from the anchors. Without the fitter the
    // content would keep its height of zero and there would be nothing to scroll.
    fitter->verticalFit = FitMode::PreferredSize;

    scroll->content = content;
    scroll->viewport = viewport;
    scroll->horizontal = false;
    scroll->vertical = true;
    return scroll;
}

Slider* UiBuilder::ScrollBar(ScrollRect* scroll) {
    const UiTheme& theme = Theme();
    const float width = 44, handle = 120, gap = 12;
    // Frees 56 units on the right, the bar's 44 and a gap of 12, so that items do not run under
    // the bar.
    if (RectTransform* viewport = scroll->viewport.Get()) viewport->Stretch({0, 0, width + gap, 0});
    // Attached to the scroll view itself, not to the viewport or content, so the bar is neither
    // masked nor scrolled away.
    RectTransform* rt = Object("Scroll Bar", scroll->rectTransform());
    rt->SetAnchors({1, 0}, {1, 1});
    // With the pivot on the right edge, the bar's width extends inwards from the view's border.
    rt->SetPivot({1, 0.5f});
    rt->SetSizeDelta({width, 0});
    rt->SetAnchoredPosition({0, 0});
    Panel(rt, "Track", theme.track, width * 0.5f)->rectTransform()->Stretch();
    RectTransform* slideArea = Object("Handle Slide Area", rt);
    // Inset by half a handle at each end, as the handle is centred on the value. In a bar 800 high
    // the centre travels from 60 to 740, so the 120 handle stops flush with both ends.
    slideArea->Stretch({0, handle * 0.5f, 0, handle * 0.5f});
    Image* knob = Panel(slideArea, "Handle", theme.accent, width * 0.5f);
    // Anchored at the top of the slide area, which matches the starting value of 1 set below.
    knob->rectTransform()->SetAnchors({0, 1}, {1, 1});
    knob->rectTransform()->SetSizeDelta({0, handle});
    knob->rectTransform()->SetAnchoredPosition({0, 0});

    auto* bar = rt->gameObject()->AddComponent<UI::Slider>();
    // Makes 1 the top and 0 the bottom, the same sense as the scroll view's vertical position, so
    // values pass between them without conversion.
    bar->direction = SliderDirection::BottomToTop;
    bar->handleRect = knob->rectTransform();
    bar->targetGraphic = knob;
    bar->SetValueWithoutNotify(1);  // the top, where a scroll view starts
    // Each side follows the other; the bar's own moves do not come back to it as new values. Content
    // that fits the view has nothing to scroll (it reads 0, the bottom): its handle stays at the top.
    auto follow = [ref = Ref<UI::Slider>(bar), view = Ref<ScrollRect>(scroll)](float position) {
        // The listeners hold Refs, and either side may be destroyed before the other, so both are
        // tested before use.
        if (!ref || !view) return;
        const RectTransform* viewport = view->viewport.Get() ? view->viewport.Get() : view->rectTransform();
        // Missing content counts as fitting. Content 600 high in a view of 800 keeps the handle at
        // 1 whatever position is reported.
        const bool fits = !view->content || view->content->rect().height <= viewport->rect().height;
        ref->SetValueWithoutNotify(fits ? 1.0f : position);
    };
    bar->onValueChanged.AddListener([view = Ref<ScrollRect>(scroll), follow](float value) {
        if (view) view->SetVerticalNormalizedPosition(value);
        // Run after the view has moved, this puts the handle back at the top if the user dragged
        // it while the content fits. The silent setter keeps this listener from calling itself.
        follow(value);
    });
    scroll->onValueChanged.AddListener([follow](glm::vec2 position) { follow(position.y); });
    return bar;
}

Image* UiBuilder::ProgressBar(Transform* parent, float fill) {
    const UiTheme& theme = Theme();
    Image* track = Panel(parent, "Progress Bar", theme.track, 22);
    // The radius of 22 is half the height of 44, which gives the bar fully round ends.
    Size(track, -1, 44);
    track->raycastTarget = false;
    Image* bar = Panel(track->transform(), "Fill", theme.success.face.top, 22);
    bar->gradientBottom = theme.success.face.bottom;
    // The fill covers the whole track and is cut by fillAmount rather than resized. It is the
    // image returned, so the caller moves the progress by changing its fillAmount.
    bar->rectTransform()->Stretch();
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillAmount = fill;
    bar->raycastTarget = false;
    return bar;
}

// Reuses the element if the object has one, so a second call adjusts the first. A negative size
// leaves that direction as it was, while zero is applied. The element is returned so that callers
// can chain minimum and flexible sizes.
LayoutElement* UiBuilder::Size(Transform* target, float preferredWidth, float preferredHeight) {
    auto* element = target->gameObject()->GetComponent<LayoutElement>();
    if (!element) element = target->gameObject()->AddComponent<LayoutElement>();
    if (preferredWidth >= 0) element->SetPreferredWidth(preferredWidth);
    if (preferredHeight >= 0) element->SetPreferredHeight(preferredHeight);
    return element;
}

}  // namespace Engine::UI
