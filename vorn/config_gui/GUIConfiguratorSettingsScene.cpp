// Layout of the console scene and its templates, in units of the 1080 x 1920 reference.
#include "vorn/config_gui/GUIConfiguratorSettingsScene.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTheme.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/VirtualList.h"
#include "vorn/config_gui/GUIConfigSceneManager.h"

namespace VornExtensions::ConfigGUI {

using namespace Engine;
using namespace Engine::UI;

namespace {

// Asked for at each call and not kept, so a template built later takes the colours and sizes of
// the theme current at that moment.
const UiTheme& Theme() {
    return UiTheme::Current();
}

// A full-screen dimmed layer that takes every press, with a card in the middle; returns the card.
RectTransform* Modal(Transform* parent, const std::string& name, GameObject*& panel) {
    Image* dim = UiBuilder::Panel(parent, name, Rgba(0.10f, 0.06f, 0.26f, 0.55f), 0);
    dim->rectTransform()->Stretch();
    // The caller gets the dimmed layer and not the card: everything else hangs beneath it, so
    // switching this one object off hides the dimming, the card and its buttons together.
    panel = dim->gameObject();
    RectTransform* card = UiBuilder::Card(dim->transform());
    // On the 1080-wide reference a centred card of 920 leaves 80 units on each side.
    card->Place({0.5f, 0.5f}, {920, 620});
    return card;
}

// A centred, wrapping text block. It asks for a height of 320, which in a 620-high modal card
// leaves 300 for the button row and the card's own spacing.
Text* Message(Transform* parent, const std::string& text) {
    Text* label = UiBuilder::Label(parent, text, -1, std::nullopt, TextAnchor::MiddleCenter);
    label->horizontalOverflow = HorizontalWrapMode::Wrap;
    UiBuilder::Size(label, -1, 320);
    return label;
}

}  // namespace

// Only describes the header; the build function runs once per instance, so each asset's header
// gets its own title and list, and the pointers wired at the end refer to that instance's
// children.
Template<HeaderController> HeaderPrefab() {
    Template<HeaderController> prefab;
    prefab.name = "Header";
    prefab.build = [](GameObject& root) {
        // Must come first: the children and the layout size below hang on the RectTransform that
        // replaces the object's transform.
        auto* rt = root.ReplaceTransform<RectTransform>();
        rt->SetSizeDelta({960, 200});
        UiBuilder::Size(rt, -1, 200);
        auto* card = root.AddComponent<Image>();
        card->color = Theme().card;
        card->cornerRadius = Theme().cornerRadius;
        card->shadowColor = Theme().cardShadow;
        card->shadowOffset = {0, -8};

        Text* title = UiBuilder::Heading(rt, "");
        RectTransform* titleRect = title->rectTransform();
        titleRect->SetAnchors({0, 1}, {1, 1});
        titleRect->SetPivot({0.5f, 1});
        // The anchors span the card's width, so x is relative and y absolute: on a 960-wide card
        // the title is 880 wide and 120 high. Placed 30 below the top edge it ends at 150, which
        // leaves 20 before the list begins at 170.
        titleRect->SetSizeDelta({-80, 120});
        titleRect->SetAnchoredPosition({0, -30});

        RectTransform* list = UiBuilder::Object("Content", rt);
        list->SetAnchors({0, 1}, {1, 1});
        list->SetPivot({0.5f, 1});
        // Starts with no height. With its pivot on the top edge the list grows downwards as
        // editors are added and never pushes into the title.
        list->SetSizeDelta({-40, 0});
        list->SetAnchoredPosition({0, -170});
        auto* column = list->gameObject()->AddComponent<VerticalLayoutGroup>();
        column->childForceExpandHeight = false;

        auto* header = root.AddComponent<HeaderController>();
        header->content = list;
        header->header = rt;
        header->fieldName = title;
        return header;
    };
    return prefab;
}

Template<MethodType> MethodTypePrefab() {
    Template<MethodType> prefab;
    prefab.name = "MethodType";
    prefab.build = [](GameObject& root) {
        auto* rt = root.ReplaceTransform<RectTransform>();
        rt->SetSizeDelta({960, 170});
        UiBuilder::Size(rt, -1, 170);
        Button* button = UiBuilder::Button(rt, " ", ButtonStyle::Secondary);
        button->rectTransform()->Stretch({24, 20, 24, 20});
        // UiBuilder::Button has already given the button a LayoutElement. Its size comes from
        // stretching over the row, so a layout group must leave it alone; the row's own 170 is
        // what the surrounding list sees.
        button->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
        auto* method = root.AddComponent<MethodType>();
        method->button = button;
        method->buttonText = button->gameObject()->GetComponentInChildren<Text>(true);
        return method;
    };
    return prefab;
}

// Unlike the header and the method row, this template requests no fixed layout height: messages
// and traces differ in length and wrap, so the height has to follow the four texts. The 200 is
// only a starting size.
Template<LogSection> LogSectionPrefab() {
    Template<LogSection> prefab;
    prefab.name = "LogSection";
    prefab.build = [](GameObject& root) {
        auto* rt = root.ReplaceTransform<RectTransform>();
        rt->SetSizeDelta({900, 200});
        auto* background = root.AddComponent<Image>();
        background->color = Theme().field;
        background->cornerRadius = Theme().smallCornerRadius;
        auto* column = root.AddComponent<VerticalLayoutGroup>();
        column->padding = Padding::All(24);
        column->spacing = 6;
        column->childForceExpandHeight = false;
        auto wrapped = [&](float size, Rgba color) {
            Text* label = UiBuilder::Label(rt, "", size, color, TextAnchor::UpperLeft);
            label->horizontalOverflow = HorizontalWrapMode::Wrap;
            label->richText = false;  // messages are shown as logged, tags and all
            return label;
        };
        auto* section = root.AddComponent<LogSection>();
        // The column stacks its children in the order they are created, so the order of these
        // calls is the order on screen: title, date, message, trace.
        section->title = wrapped(Theme().bodySize, Theme().text);
        section->title->bold = true;
        section->date = wrapped(Theme().smallSize, Theme().textMuted);
        section->logText = wrapped(Theme().bodySize, Theme().text);
        section->stackTrace = wrapped(Theme().smallSize * 0.8f, Theme().textMuted);
        return section;
    };
    return prefab;
}

// Builds the page first, then the modals, then the log panel. They are siblings under one canvas
// and later ones lie on top, so moving a block changes what covers what. The setup is a parameter
// because the console may already have started when the caller receives the pointer, too late to
// fill anything in.
GUIConfig* BuildGUIConfiguratorSettingsScene(const GUIConfigSetup& setup) {
    // The console starts once everything below is wired, also when built outside a scene load.
    struct ConstructionScope {
        // Kept as a reference so that the begin and the end of construction reach the same world,
        // even if the current world changes in between.
        World& world = World::Current();
        ConstructionScope() { world.BeginConstruction(); }
        // Runs on return and also when a step below throws, so the world is not left in its
        // construction state.
        ~ConstructionScope() { world.EndConstruction(); }
    } scope;
    UiBuilder::EnsureEventSystem();
    Canvas* canvas = UiBuilder::Canvas("GUIConfigurator");
    UiBuilder::Backdrop(canvas->transform());
    // The button handlers below capture this raw pointer. They belong to objects under the same
    // canvas that carries the component, so they go when it goes.
    auto* config = canvas->gameObject()->AddComponent<GUIConfig>();
    config->setup = setup;
    config->headerTemplate = HeaderPrefab();
    config->methodTypeButton = MethodTypePrefab();
    config->logSectionTemplate = LogSectionPrefab();

    SafeAreaFitter* safe = UiBuilder::SafeArea(canvas->transform());
    RectTransform* page =
        UiBuilder::Column(safe->transform(), Theme().spacing, Padding::All(Theme().padding));
    page->Stretch();
    UiBuilder::Heading(page, "Developer console");
    // What the last command did (or why it did nothing); hidden while there is nothing to say.
    Text* status = Message(page, "");
    // Replaces the 320 that Message asked for; a status needs less room than a question.
    UiBuilder::Size(status, -1, 120);
    status->fontSize = Theme().smallSize;
    config->StatusText = status;
    status->gameObject()->SetActive(false);

    ScrollRect* variables = UiBuilder::ScrollView(page, "Variables");
    // The only flexible part of the page: it takes the height the title, status and button rows
    // leave over.
    UiBuilder::Size(variables->transform(), -1, 1100)->SetFlexibleHeight(1);
    config->content = variables->content;

    RectTransform* saveRow = UiBuilder::Row(page);
    UiBuilder::Button(saveRow, "Save", ButtonStyle::Success, [config] { config->TrySaveVariables(); });
    UiBuilder::Button(saveRow, "Cancel", ButtonStyle::Neutral, [config] { config->CancelSave(); });
    RectTransform* dataRow = UiBuilder::Row(page);
    UiBuilder::Button(dataRow, "Clear data & save", ButtonStyle::Danger,
                      [config] { config->ClearDataAndSavePrompt(); });
    Button* reset = UiBuilder::Button(dataRow, "Defaults", ButtonStyle::Secondary,
                                      [config] { config->SetVariablesToDefaultPrompt(); });
    config->ResetToDefaultButton = reset->gameObject();
    RectTransform* logRow = UiBuilder::Row(page);
    UiBuilder::Button(logRow, "Log", ButtonStyle::Primary, [config] { config->OpenConsole(); });
    UiBuilder::Button(logRow, "Game", ButtonStyle::Neutral, [config] { config->GoToGame(); });

    GameObject* warning = nullptr;
    RectTransform* warningCard = Modal(canvas->transform(), "WarningPanel", warning);
    Message(warningCard,
            "A changed value conflicts with the saved progress. Saving it wipes the player's progress.");
    RectTransform* warningRow = UiBuilder::Row(warningCard);
    // Calls the wiping command directly, while the page's button of the same label goes through
    // the prompt: this panel is already the question, and asking again would be a second
    // confirmation.
    UiBuilder::Button(warningRow, "Clear data & save", ButtonStyle::Danger,
                      [config] { config->ClearDataAndSave(); });
    // Does more than close the panel: CancelSave reloads the scene, so the unsaved edits are lost.
    // Back in the defaults panel below merely hides its panel and keeps them.
    UiBuilder::Button(warningRow, "Cancel", ButtonStyle::Neutral, [config] { config->CancelSave(); });
    config->WarningPanel = warning;

    GameObject* defaults = nullptr;
    RectTransform* defaultsCard = Modal(canvas->transform(), "WarningPanelDefault", defaults);
    Message(defaultsCard, "Restore every value to its first-seen default and wipe all player data?");
    RectTransform* defaultsRow = UiBuilder::Row(defaultsCard);
    UiBuilder::Button(defaultsRow, "Restore", ButtonStyle::Danger,
                      [config] { config->SetVariablesToDefault(); });
    UiBuilder::Button(defaultsRow, "Back", ButtonStyle::Neutral, [defaults] { defaults->SetActive(false); });
    config->WarningPanelDefault = defaults;
    defaults->SetActive(false);

    // The console's own questions and notices, above its warning panels.
    GameObject* dialog = nullptr;
    RectTransform* dialogCard = Modal(canvas->transform(), "DialogPanel", dialog);
    config->DialogText = Message(dialogCard, "");
    RectTransform* dialogRow = UiBuilder::Row(dialogCard);
    Button* accept =
        UiBuilder::Button(dialogRow, "OK", ButtonStyle::Danger, [config] { config->AcceptDialog(); });
    // One dialog serves questions and notices alike, so its label "OK" is only a start value. The
    // console holds the text to relabel it for each question, and the Back button's object so that
    // a notice can do with one button.
    config->DialogAcceptText = accept->gameObject()->GetComponentInChildren<Text>(true);
    Button* back =
        UiBuilder::Button(dialogRow, "Back", ButtonStyle::Neutral, [config] { config->CloseDialog(); });
    config->DialogBack = back->gameObject();
    config->DialogPanel = dialog;
    dialog->SetActive(false);

    Image* logPanel = UiBuilder::Panel(canvas->transform(), "Console", Rgba(1), 0);
    logPanel->rectTransform()->Stretch();
    // The panel itself covers the whole screen while its contents get a safe area of their own, as
    // it lies outside the page's.
    SafeAreaFitter* logSafe = UiBuilder::SafeArea(logPanel->transform());
    RectTransform* logPage =
        UiBuilder::Column(logSafe->transform(), Theme().spacing, Padding::All(Theme().padding));
    logPage->Stretch();
    // The order of the entries matters: GUIConfig::Sort and FillConsole take an int and never see
    // these labels, so inserting or moving one changes what a choice means.
    config->sortDropdown =
        UiBuilder::Dropdown(logPage, {"Oldest first", "Newest first", "By type", "By type, reversed"});
    RectTransform* logBar = UiBuilder::Row(logPage);
    UiBuilder::Button(logBar, "Share", ButtonStyle::Secondary, [config] { config->ShareLog(); });
    UiBuilder::Button(logBar, "Close", ButtonStyle::Neutral, [config] { config->CloseConsole(); });
    ScrollRect* logs = UiBuilder::ScrollView(logPage, "Log");
    UiBuilder::Size(logs->transform(), -1, 1400)->SetFlexibleHeight(1);
    UiBuilder::ScrollBar(logs);
    auto* logList = logs->gameObject()->AddComponent<LogPanel>();
    // Needs logSectionTemplate, set near the top of this function, and has to precede the List()
    // call below. List() may still give null, and then only the spacing is skipped.
    logList->Attach(logs, config->logSectionTemplate);
    if (VirtualList* list = logList->List()) {
        list->spacing = Theme().spacing;
        list->paddingTop = list->paddingBottom = list->paddingSide = Theme().padding * 0.75f;
    }
    // Despite the member's name this is the scrolled content that holds the rows, not the window
    // that clips them.
    config->consoleViewport = logs->content;
    config->logPanel = logList;
    config->console = logPanel->gameObject();
    logPanel->gameObject()->SetActive(false);
    return config;
}

// The setup is copied into the stored builder, so each load of the scene, including the reload
// after a cancel, starts from the same values and the caller's object may go. Its marks member is
// a plain pointer, though: that registry must outlive the registration.
void RegisterGUIConfiguratorSettingsScene(World& world, GUIConfigSetup setup) {
    // Registered under the constant that GUIConfigSceneManager::GoToSettings loads, so this has to
    // run before the gear button can lead anywhere.
    world.RegisterScene(GUIConfigSceneManager::SettingsScene,
                        [setup] { BuildGUIConfiguratorSettingsScene(setup); });
}

}  // namespace VornExtensions::ConfigGUI
