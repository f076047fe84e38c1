// The gallery page: a header, a status line and a scroll view of cards, one per kind of widget.
#include "engine/ui/UiGallery.h"

#include <cstdio>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTheme.h"

namespace Engine::UI {

namespace {

// Assembles the whole gallery page in one pass and hands back references to the widgets a caller
// may want to drive. BuildUiGallery makes the canvas, the safe area and the status line first,
// then fills the scroll content card by card, and adds the header last. The status line has to
// come early because most of the builders copy g.status into their listeners, and a copy taken
// before it is set would stay null. From then on the listeners do the work: each one checks its
// Ref and writes a new text or changes a canvas group.
const Rgba BlockColours[] = {
    {0.30f, 0.62f, 1.00f, 1}, {0.36f, 0.82f, 0.42f, 1}, {1.00f, 0.38f, 0.42f, 1},
    {1.00f, 0.80f, 0.20f, 1}, {0.66f, 0.44f, 0.98f, 1},
};

// A row with a fixed-width caption on the left and a widget taking the rest.
RectTransform* CaptionedRow(RectTransform* parent, const std::string& caption) {
    // The row's forced expansion is turned off and the caption gets a preferred width of 300 with
    // flexible width 0, so spare width goes to the widget that Flexible marks with weight 1. The
    // -1 leaves the caption's height as the builder set it.
    RectTransform* row = UiBuilder::Row(parent);
    row->GetComponent<HorizontalLayoutGroup>()->childForceExpandWidth = false;
    Text* label = UiBuilder::Label(row, caption);
    UiBuilder::Size(label, 300, -1)->SetFlexibleWidth(0);
    return row;
}

// Returns the widget it was given with its type kept, so a builder call can be wrapped in place
// and the result stored directly in a field of UiGallery. Size is called with -1 twice just to
// reach the LayoutElement, which it adds when missing; neither preferred size changes.
template <class Widget>
Widget* Flexible(Widget* widget) {
    UiBuilder::Size(widget, -1, -1)->SetFlexibleWidth(1);
    return widget;
}

void BuildHeader(RectTransform* safe, UiGallery& g) {
    const UiTheme& theme = UiTheme::Current();
    Image* header = UiBuilder::Panel(safe, "Header", theme.header, 0);
    header->gradientBottom = theme.headerBottom;
    header->shadowColor = theme.cardShadow;
    header->shadowSoftness = 24;
    // Anchored along the top edge with the pivot on that edge: a size delta of 0 in x means the
    // full width of the safe area, and 190 is the height. The status pill's offset of 214 counts
    // on this height.
    header->rectTransform()->SetAnchors({0, 1}, {1, 1});
    header->rectTransform()->SetPivot({0.5f, 1});
    header->rectTransform()->SetSizeDelta({0, 190});
    header->rectTransform()->SetAnchoredPosition({0, 0});

    Text* title = UiBuilder::Label(header->transform(), "UI Gallery", theme.titleSize, theme.textOnColor);
    title->bold = true;
    title->shadowColor = theme.textShadow;
    title->rectTransform()->Stretch({48, 0, 420, 0});

    // A coin counter pill, as the game's top bar has.
    Image* pill = UiBuilder::Panel(header->transform(), "Coins", {0.18f, 0.12f, 0.50f, 0.45f}, 40);
    pill->rectTransform()->Place({1, 0.5f}, {250, 80}, {-190, 0});
    Image* coin = UiBuilder::Icon(pill->transform(), "coin", 72);
    coin->rectTransform()->Place({0, 0.5f}, {72, 72}, {6, 0});
    Text* coins = UiBuilder::Label(pill->transform(), "1 250", theme.bodySize, theme.textOnColor,
                                   TextAnchor::MiddleRight);
    coins->bold = true;
    coins->rectTransform()->Stretch({80, 0, 24, 0});

    Button* gear = UiBuilder::IconButton(header->transform(), "gear", ButtonStyle::Secondary);
    gear->rectTransform()->Place({1, 0.5f}, {130, 130}, {-30, 4});
    // The listener holds its own Ref rather than a reference to g, which is a local of
    // BuildUiGallery and is gone by the time anyone presses the gear. The test inside covers a
    // status text destroyed before the button.
    Ref<Text> status = g.status;
    gear->onClick.AddListener([status] {
        if (status) status->text = "Settings pressed";
    });
}

void BuildButtons(RectTransform* content, UiGallery& g) {
    RectTransform* card = UiBuilder::Card(content, "Buttons");
    Ref<Text> status = g.status;
    // Makes click handlers: say("Play clicked") returns a closure with its own copies of the Ref
    // and the message, so it stays valid after this function returns and can be kept by the
    // button.
    auto say = [status](std::string what) {
        return [status, what] {
            if (status) status->text = what;
        };
    };
    RectTransform* first = UiBuilder::Row(card);
    g.playButton = UiBuilder::Button(first, "Play", ButtonStyle::Primary, say("Play clicked"));
    UiBuilder::Button(first, "Shop", ButtonStyle::Secondary, say("Shop clicked"));
    RectTransform* second = UiBuilder::Row(card);
    UiBuilder::Button(second, "Claim", ButtonStyle::Success, say("Claim clicked"));
    UiBuilder::Button(second, "Quit", ButtonStyle::Danger, say("Quit clicked"));
    RectTransform* third = UiBuilder::Row(card);
    Button* locked = UiBuilder::Button(third, "Locked", ButtonStyle::Neutral, say("Locked clicked"));
    // The locked button still carries a click handler, so a click that did get through would show
    // up as "Locked clicked" in the status line.
    locked->SetInteractable(false);
    g.lockedButton = locked;
    UiBuilder::Button(third, "Neutral", ButtonStyle::Neutral, say("Neutral clicked"));
    RectTransform* icons = UiBuilder::Row(card);
    icons->GetComponent<HorizontalLayoutGroup>()->childForceExpandWidth = false;
    for (const char* icon : {"coin", "bomb", "reshuffle", "star", "lock"})
        UiBuilder::IconButton(icons, icon, ButtonStyle::Neutral, say(std::string(icon) + " pressed"));
}

void BuildTexts(RectTransform* content) {
    const UiTheme& theme = UiTheme::Current();
    RectTransform* card = UiBuilder::Card(content, "Text");
    Text* big = UiBuilder::Label(card, "Level 12", theme.titleSize, Rgba(1, 0.78f, 0.2f, 1),
                                 TextAnchor::MiddleCenter);
    big->bold = true;
    big->gradientBottom = Rgba(1, 0.45f, 0.15f, 1);
    big->outlineWidth = 4;
    big->outlineColor = {0.45f, 0.18f, 0.05f, 1};
    UiBuilder::Label(card,
                     "Drag a stack onto the board. Stacks of the same colour merge and fly to the goals. "
                     "This paragraph wraps to the width of its card.");
    UiBuilder::Label(card, "Small print, muted: version 0.1, build 42", theme.smallSize, theme.textMuted);
    // These lines exercise rich text: colours given as hex and by name, each with a bold tag
    // nested inside, followed by plain text in the label's own colour.
    for (const char* line : {"<color=#2E9E4F><b>Log</b></color> Level 3 started",
                             "<color=orange><b>Warning</b></color> Coins are running low",
                             "<color=#E23A4E><b>Exception</b></color> Key 'Bomb' not found"}) {
        Text* log = UiBuilder::Label(card, line, theme.smallSize);
        log->horizontalOverflow = HorizontalWrapMode::Wrap;
    }
}

void BuildImages(RectTransform* content) {
    const UiTheme& theme = UiTheme::Current();
    RectTransform* card = UiBuilder::Card(content, "Images");
    RectTransform* swatches = UiBuilder::Row(card);
    for (const Rgba& c : BlockColours) {
        Image* swatch = UiBuilder::Panel(swatches, "Swatch", c, 28);
        // Both shades derive from the swatch colour. Going through vec3 leaves alpha out of the
        // scaling, and it is set back to 1. The first colour (0.30, 0.62, 1.00) ends in about
        // (0.25, 0.51, 0.82) at the bottom and casts a shadow of about (0.18, 0.37, 0.60). With an
        // offset of 10 units down and little softness, that shadow reads as a solid lip.
        swatch->gradientBottom = Rgba(glm::vec3(c) * 0.82f, 1);
        swatch->shadowColor = Rgba(glm::vec3(c) * 0.6f, 1);
        swatch->shadowOffset = {0, -10};
        swatch->shadowSoftness = 1.5f;
        UiBuilder::Size(swatch, 130, 130);
    }
    RectTransform* icons = UiBuilder::Row(card);
    for (const char* icon : {"star", "coin", "check", "box", "rainbow", "hand"})
        UiBuilder::Icon(icons, icon, 110);
    UiBuilder::ProgressBar(card, 0.65f);
    RectTransform* timers = UiBuilder::Row(card);
    timers->GetComponent<HorizontalLayoutGroup>()->childForceExpandWidth = false;
    for (float amount : {0.25f, 0.5f, 0.75f}) {
        // A corner radius of 60 on a 120 x 120 panel rounds it into a disc. The fill is inset by
        // 10 on every side, which leaves 100 x 100 and a visible rim of track around it; an amount
        // of 0.25 covers a quarter of the circle.
        Image* back = UiBuilder::Panel(timers, "Timer", theme.track, 60);
        UiBuilder::Size(back, 120, 120);
        Image* fill = UiBuilder::Panel(back->transform(), "Fill", theme.accent, 60);
        fill->rectTransform()->Stretch(glm::vec4(10));
        fill->fillMethod = FillMethod::Radial;
        fill->fillAmount = amount;
    }
    Image* outlined = UiBuilder::Panel(timers, "Outlined", {1, 1, 1, 1}, 30);
    outlined->borderWidth = 6;
    outlined->borderColor = theme.accent;
    UiBuilder::Size(outlined, 300, 120);
    Text* inside = UiBuilder::Label(outlined->transform(), "Outline", theme.bodySize, theme.accent,
                                    TextAnchor::MiddleCenter);
    inside->rectTransform()->Stretch();
}

void BuildSlider(RectTransform* content, UiGallery& g) {
    RectTransform* card = UiBuilder::Card(content, "Slider");
    // The caption's 40 and the slider's starting value are written separately and must be changed
    // together. The listener is added after the slider has its value, so it corrects the caption
    // only on a later change.
    Text* value = UiBuilder::Label(card, "Volume: 40");
    g.volumeSlider = UiBuilder::Slider(card, 0, 100, 40, true);
    Ref<Text> label = value;
    g.volumeSlider->onValueChanged.AddListener([label](float v) {
        // The cast drops any fraction, which loses nothing here because the slider is built with
        // whole numbers; without that flag 40.9 would read as 40.
        if (label) label->text = "Volume: " + std::to_string(static_cast<int>(v));
    });
}

void BuildToggles(RectTransform* content, UiGallery& g) {
    RectTransform* card = UiBuilder::Card(content, "Toggles");
    Ref<Text> status = g.status;
    g.soundToggle = UiBuilder::Toggle(card, "Sound", true);
    g.soundToggle->onValueChanged.AddListener([status](bool on) {
        if (status) status->text = on ? "Sound on" : "Sound off";
    });
    UiBuilder::Toggle(card, "Haptics", false);
    RectTransform* radios = UiBuilder::Row(card);
    // The group sits on the row's own object and has to exist before the loop, since its pointer
    // is passed to each toggle and is what makes them radio buttons.
    auto* group = radios->gameObject()->AddComponent<ToggleGroup>();
    radios->GetComponent<HorizontalLayoutGroup>()->childForceExpandWidth = false;
    radios->GetComponent<HorizontalLayoutGroup>()->spacing = 48;
    // Converting to std::string compares the characters; comparing the bare pointers would not.
    // Exactly one of the three choices, "Normal", starts on.
    for (const char* level : {"Easy", "Normal", "Hard"})
        UiBuilder::Toggle(radios, level, std::string(level) == "Normal", group);
}

void BuildInputs(RectTransform* content, UiGallery& g) {
    RectTransform* card = UiBuilder::Card(content, "Input fields");
    Ref<Text> status = g.status;
    g.nameField = Flexible(UiBuilder::InputField(CaptionedRow(card, "Name"), "Your name"));
    g.mergeCountField = Flexible(UiBuilder::InputField(CaptionedRow(card, "Merge count"), "Whole number",
                                                       ContentType::IntegerNumber, "8"));
    g.flipDurationField = Flexible(UiBuilder::InputField(CaptionedRow(card, "Flip time"), "Seconds",
                                                         ContentType::DecimalNumber, "0.15"));
    // One handler text serves all three fields, each with its own copy of the Ref. The message
    // doesn't name the field, and the quotes keep an empty entry visible as "".
    for (InputField* field : {g.nameField.Get(), g.mergeCountField.Get(), g.flipDurationField.Get()})
        field->onEndEdit.AddListener([status](const std::string& text) {
            if (status) status->text = "Entered \"" + text + "\"";
        });
}

void BuildDropdown(RectTransform* content, UiGallery& g) {
    RectTransform* card = UiBuilder::Card(content, "Dropdown");
    Ref<Text> status = g.status;
    g.sortDropdown = Flexible(UiBuilder::Dropdown(CaptionedRow(card, "Sort log"),
                                                  {"Ascending", "Descending", "ByTypeAsc", "ByTypeDesc"}));
    Ref<Dropdown> dropdown = g.sortDropdown;
    // The name is looked up when the event fires, so it follows the current options: index 2 gives
    // "Sorted ByTypeAsc" with the list above. The index is used as it comes and must lie within
    // options.
    g.sortDropdown->onValueChanged.AddListener([status, dropdown](int index) {
        if (status && dropdown) status->text = "Sorted " + dropdown->options[static_cast<size_t>(index)].text;
    });
}

void BuildCanvasGroup(RectTransform* content) {
    RectTransform* card = UiBuilder::Card(content, "Canvas group");
    RectTransform* faded = UiBuilder::Column(card);
    auto* group = faded->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.45f;
    group->interactable = false;
    RectTransform* row = UiBuilder::Row(faded);
    UiBuilder::Button(row, "Faded", ButtonStyle::Secondary);
    UiBuilder::Toggle(row, "Inert", true);
    Ref<CanvasGroup> groupRef = group;
    // The switch is a child of the card, not of the faded column; inside the group it would be
    // inert along with the rest and could not turn it back on. It starts off to match the alpha of
    // 0.45 and interactable = false set above, because the listener acts only on changes.
    UiBuilder::Toggle(card, "Enable the group", false)->onValueChanged.AddListener([groupRef](bool on) {
        if (!groupRef) return;
        groupRef->alpha = on ? 1.0f : 0.45f;
        groupRef->interactable = on;
    });
}

}  // namespace

UiGallery BuildUiGallery() {
    const UiTheme& theme = UiTheme::Current();
    UiGallery g;
    UiBuilder::EnsureEventSystem();
    Canvas* canvas = UiBuilder::Canvas("UI Gallery");
    g.canvas = canvas;
    // The backdrop hangs from the canvas itself, so it also covers the margins outside the safe
    // area. It is created before the safe area because later siblings are drawn on top.
    UiBuilder::Backdrop(canvas->transform());
    auto* safe = UiBuilder::SafeArea(canvas->transform())->gameObject()->GetComponent<RectTransform>();

    // The status line sits under the header; the scroll view takes the rest.
    Image* statusPill = UiBuilder::Panel(safe, "Status", {1, 1, 1, 0.7f}, 36);
    statusPill->rectTransform()->SetAnchors({0, 1}, {1, 1});
    statusPill->rectTransform()->SetPivot({0.5f, 1});
    statusPill->rectTransform()->SetSizeDelta({-80, 84});
    // The offsets form a stack measured from the top: the header ends at 190, the pill runs from
    // 214 to 214 + 84 = 298, and the scroll view starts at 310. Changing one height means moving
    // everything below it.
    statusPill->rectTransform()->SetAnchoredPosition({0, -214});
    Text* status = UiBuilder::Label(statusPill->transform(), "Tap, type, drag: this line says what happened",
                                    theme.smallSize, theme.text, TextAnchor::MiddleCenter);
    status->rectTransform()->Stretch({24, 0, 24, 0});
    // Long messages, such as text typed into a field, run on in one line instead of wrapping
    // inside the 84-unit pill.
    status->horizontalOverflow = HorizontalWrapMode::Overflow;
    g.status = status;

    ScrollRect* scroll = UiBuilder::ScrollView(safe, "Gallery Scroll");
    RectTransform* scrollRt = scroll->gameObject()->GetComponent<RectTransform>();
    scrollRt->Stretch({0, 0, 0, 310});
    g.scroll = scroll;
    RectTransform* content = scroll->content.Get();
    BuildButtons(content, g);
    BuildTexts(content);
    BuildImages(content);
    BuildSlider(content, g);
    BuildToggles(content, g);
    BuildInputs(content, g);
    BuildDropdown(content, g);
    BuildCanvasGroup(content);
    UiBuilder::Spacer(content, -1, 40);

    BuildHeader(safe, g);  // last, so its shadow falls over the scrolling cards
    // Runs once everything is in place, so this layout pass takes in every card and the header
    // before the references go to the caller.
    canvas->UpdateLayout();
    return g;
}

}  // namespace Engine::UI
