// The screen root and the ready-made module widgets.
#include "tests/vorn/auto_gui/GUIScreenBuilder.h"

#include <utility>

#include "engine/render/IconAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTheme.h"
#include "vorn/auto_gui/extensions/GUICanvasScaler.h"
#include "vorn/auto_gui/modules/StageHelper.h"
#include "vorn/auto_gui/utilities/Vorn_SafeAreaPanel.h"

namespace VornExtensions::AutoGUI {

using Engine::UI::RectTransform;
using Engine::UI::UiBuilder;
using Modules::Identity::ID;

namespace {

Engine::GameObject* Child(Engine::Transform* parent, const std::string& name, glm::vec2 anchor,
                          glm::vec2 size, glm::vec2 offset = {0, 0}) {
    RectTransform* rt = UiBuilder::Object(name, parent);
    rt->Place(anchor, size, offset);
    return rt->gameObject();
}

Engine::UI::Text* Caption(Engine::Transform* parent, const std::string& text, float fontSize) {
    Engine::UI::Text* label =
        UiBuilder::Label(parent, text, fontSize, std::nullopt, Engine::UI::TextAnchor::MiddleCenter);
    label->bold = true;
    label->rectTransform()->Stretch();
    return label;
}

}  // namespace

Engine::Template<GUIScreen> GUIScreenBuilder::MakeTemplate(std::string name, GUIScreenType type, Fill fill) {
    return {std::move(name), [type, fill = std::move(fill)](Engine::GameObject& rootObject) {
                GUIScreenBuilder builder(rootObject, type);
                if (fill) fill(builder);
                return &builder.Screen();
            }};
}

GUIScreenBuilder::GUIScreenBuilder(Engine::GameObject& rootObject, GUIScreenType type) {
    root = rootObject.ReplaceTransform<RectTransform>();
    root->Stretch();
    auto* canvas = rootObject.AddComponent<Engine::UI::Canvas>();
    auto* scaler = rootObject.AddComponent<Engine::UI::CanvasScaler>();
    scaler->referenceResolution = {1080.0f, 1920.0f};
    scaler->uiScaleMode = Engine::UI::ScaleMode::ScaleWithScreenSize;
    scaler->screenMatchMode = Engine::UI::ScreenMatchMode::MatchWidthOrHeight;
    auto* matcher = rootObject.AddComponent<Extensions::GUICanvasScaler>();
    matcher->canvasScaler = scaler;
    rootObject.AddComponent<Engine::UI::CanvasGroup>();
    screen = rootObject.AddComponent<GUIScreen>();
    screen->GUIScreenType = type;
    canvas->sortOrder = screen->SortOrder;

    content = UiBuilder::Object("Content", root);
    content->Stretch();
    content->gameObject()->AddComponent<Vorn_SafeAreaPanel>();
}

Modules::TextModule* GUIScreenBuilder::Text(Engine::Transform* parent, ID id, const std::string& text,
                                            float fontSize) {
    Engine::UI::Text* label =
        UiBuilder::Label(parent, text, fontSize, std::nullopt, Engine::UI::TextAnchor::MiddleCenter);
    auto* module = Module<Modules::TextModule>(*label->gameObject(), id);
    module->TMP = label;
    return module;
}

Modules::ButtonModule* GUIScreenBuilder::Button(Engine::Transform* parent, ID id, const std::string& label,
                                                Engine::UI::ButtonStyle style) {
    Engine::UI::Button* button = UiBuilder::Button(parent, label, style);
    auto* module = Module<Modules::ButtonModule>(*button->gameObject(), id);
    module->button = button;
    return module;
}

Modules::ImageModule* GUIScreenBuilder::Image(Engine::Transform* parent, ID id, const std::string& icon,
                                              float size) {
    Engine::UI::Image* image = UiBuilder::Icon(parent, icon, size);
    auto* module = Module<Modules::ImageModule>(*image->gameObject(), id);
    module->image = image;
    return module;
}

Modules::TargetModule* GUIScreenBuilder::Target(Engine::Transform* parent, ID id, float size) {
    auto* module = Module<Modules::TargetModule>(parent, id, "Target " + Modules::Identity::ToString(id));
    auto* rt = static_cast<RectTransform*>(module->transform());
    rt->SetSizeDelta({size, size * 1.3f});
    UiBuilder::Size(rt, size, size * 1.3f);

    Engine::UI::Image* picture = UiBuilder::Icon(rt, "circle", size * 0.8f);
    picture->rectTransform()->Place({0.5f, 1.0f}, {size * 0.8f, size * 0.8f}, {0, -size * 0.4f});
    module->image = picture;

    Engine::GameObject* countArea =
        Child(rt, "Count", {0.5f, 0.0f}, {size * 1.4f, size * 0.4f}, {0, size * 0.2f});
    module->countTMP = Caption(countArea->transform(), "", size * 0.3f);

    Engine::UI::Image* check = UiBuilder::Icon(rt, "check", size * 0.4f);
    check->rectTransform()->Place({0.5f, 0.0f}, {size * 0.4f, size * 0.4f}, {0, size * 0.2f});
    check->gameObject()->SetActive(false);
    module->completedIcon = check->gameObject();
    return module;
}

Modules::OnOffModule* GUIScreenBuilder::OnOff(Engine::Transform* parent, ID id, const std::string& name) {
    return Module<Modules::OnOffModule>(parent, id, name);
}

Modules::ProgressbarModule* GUIScreenBuilder::Progressbar(Engine::Transform* parent, ID id) {
    Engine::UI::Slider* slider = UiBuilder::Slider(parent, 0, 1, 0);
    slider->SetInteractable(false);
    auto* module = Module<Modules::ProgressbarModule>(*slider->gameObject(), id);
    module->slider = slider;
    return module;
}

Modules::StagesModule* GUIScreenBuilder::Stages(Engine::Transform* parent, ID id, int markers) {
    RectTransform* row = UiBuilder::Row(parent);
    auto* module = Module<Modules::StagesModule>(*row->gameObject(), id);
    const Engine::UI::UiTheme& theme = Engine::UI::UiTheme::Current();
    for (int i = 0; i < markers; ++i) {
        RectTransform* marker = UiBuilder::Object("Stage " + std::to_string(i + 1), row);
        UiBuilder::Size(marker, 72, 72);
        auto* stage = marker->gameObject()->AddComponent<Modules::Helpers::StageHelper>();
        stage->completed = UiBuilder::Icon(marker, "check", 72, theme.accent)->gameObject();
        stage->actual = UiBuilder::Icon(marker, "star", 72, theme.accent)->gameObject();
        stage->next = UiBuilder::Icon(marker, "circle", 72, theme.track)->gameObject();
        module->stages.emplace_back(stage);
    }
    return module;
}

Modules::BoosterButtonModule* GUIScreenBuilder::BoosterButton(Engine::Transform* parent, ID id,
                                                              const std::string& icon) {
    const Engine::UI::UiTheme& theme = Engine::UI::UiTheme::Current();
    Engine::UI::Button* button = UiBuilder::IconButton(parent, icon, Engine::UI::ButtonStyle::Primary);
    auto* rt = button->rectTransform();
    const float side = theme.touchTarget * 1.4f;
    rt->SetSizeDelta({side, side});
    UiBuilder::Size(rt, side, side);
    auto* module = Module<Modules::BoosterButtonModule>(*button->gameObject(), id);
    module->button = button;

    // The variants dim or light the whole face.
    module->activeVariant = Child(rt, "Active", {0.5f, 0.5f}, {side, side});
    Engine::UI::Image* dim = UiBuilder::Panel(rt, "Inactive", {0.3f, 0.3f, 0.4f, 0.45f}, theme.cornerRadius);
    dim->rectTransform()->Stretch();
    dim->raycastTarget = false;
    module->inactiveVariant = dim->gameObject();
    module->inactiveImage = dim;

    Engine::GameObject* lockedPanel = Child(rt, "Locked", {0.5f, 0.5f}, {side, side});
    UiBuilder::Icon(lockedPanel->transform(), "lock", side * 0.5f);
    module->locked = lockedPanel;
    module->levelTMP =
        Caption(Child(lockedPanel->transform(), "Level", {0.5f, 0.0f}, {side, 50}, {0, -30})->transform(),
                "Level 1", 34);
    module->unlocked = Child(rt, "Unlocked", {0.5f, 0.5f}, {side, side});

    Engine::GameObject* price =
        Child(module->unlocked->transform(), "Price", {0.5f, 0.0f}, {side, 56}, {0, 0});
    UiBuilder::Icon(price->transform(), "coin", 44)->rectTransform()->Place({0.0f, 0.5f}, {44, 44}, {22, 0});
    module->priceTMP = Caption(price->transform(), "0", 36);
    module->pricePanel = price;

    Engine::GameObject* owned =
        Child(module->unlocked->transform(), "Owned", {1.0f, 1.0f}, {60, 60}, {-10, -10});
    UiBuilder::Panel(owned->transform(), "Badge", theme.danger.face.top, 30)->rectTransform()->Stretch();
    module->ownCountTMP = Caption(owned->transform(), "0", 34);
    module->ownCountPanel = owned;

    Engine::GameObject* free = Child(module->unlocked->transform(), "Free", {0.5f, 0.0f}, {side, 56});
    Caption(free->transform(), "Free", 36);
    module->infiniyPanel = free;

    Engine::GameObject* arrow = Child(rt, "Arrow", {0.5f, 1.0f}, {80, 80}, {0, 60});
    module->arrowImageGO = UiBuilder::Icon(arrow->transform(), "arrow", 80)->gameObject();
    module->arrowPanel = arrow;
    arrow->SetActive(false);

    Engine::GameObject* help = Child(rt, "Help", {0.5f, 1.0f}, {420, 110}, {0, 160});
    UiBuilder::Panel(help->transform(), "Bubble", theme.card, theme.smallCornerRadius)
        ->rectTransform()
        ->Stretch();
    Caption(help->transform(), "Tap a cell", 36);
    module->helpPanel = help;
    help->SetActive(false);

    module->activeImage =
        button->targetGraphic.Get() ? dynamic_cast<Engine::UI::Image*>(button->targetGraphic.Get()) : nullptr;
    return module;
}

}  // namespace VornExtensions::AutoGUI
