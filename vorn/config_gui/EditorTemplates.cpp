// Builders of the editor rows.
#include "vorn/config_gui/EditorTemplates.h"

#include <functional>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTheme.h"
#include "vorn/config_gui/SwitchToggle.h"
#include "vorn/config_gui/input_types/BoolType.h"
#include "vorn/config_gui/input_types/FloatType.h"
#include "vorn/config_gui/input_types/IntType.h"
#include "vorn/config_gui/input_types/StringType.h"
#include "vorn/config_gui/input_types/Vector2IntType.h"
#include "vorn/config_gui/input_types/Vector2Type.h"
#include "vorn/config_gui/input_types/Vector3IntType.h"
#include "vorn/config_gui/input_types/Vector3Type.h"

namespace VornExtensions::ConfigGUI {

using namespace Engine;
using namespace Engine::UI;

namespace {

// The row every editor shares: a horizontal layout with the label taking the spare width.
template <class E>
GUIInputTemplate Make(const char* name, std::function<void(E&, RectTransform*)> addControls) {
    // The prototype is an E that sits on no row. GUIConfig::SaveValues writes value files through
    // it, so values can be saved before or without any visible editor, while the prefab builds the
    // row itself.
    GUIInputTemplate result;
    result.prototype = std::make_shared<E>();
    result.prefab.name = name;
    // The builder runs only when the console instantiates the prefab, long after Make has
    // returned, so it holds its own copy of addControls.
    result.prefab.build = [addControls](GameObject& root) -> GUIInputConfig* {
        auto* row = root.ReplaceTransform<RectTransform>();
        row->SetSizeDelta({960, EditorTemplates::RowHeight});
        auto* layout = root.AddComponent<HorizontalLayoutGroup>();
        layout->spacing = 24;
        layout->padding = Padding{24, 24, 0, 0};
        layout->childAlignment = TextAnchor::MiddleLeft;
        // With forced expansion off, spare width goes by flexible width alone: the label has 1 and
        // the inputs and the switch have 0.
        layout->childForceExpandWidth = false;
        layout->childForceExpandHeight = false;
        UiBuilder::Size(row, -1, EditorTemplates::RowHeight)->SetMinHeight(EditorTemplates::RowHeight);
        auto* editor = root.AddComponent<E>();
        Text* label = UiBuilder::Label(row, "");
        label->horizontalOverflow = HorizontalWrapMode::Wrap;
        UiBuilder::Size(label, 300, -1)->SetFlexibleWidth(1);
        editor->fieldName = label;
        // Controls are added after the label because the horizontal layout places children in the
        // order they were added, which keeps the label on the left.
        addControls(*editor, row);
        return editor;
    };
    return result;
}

// Fixes the input's width and gives it the theme's touch height. Flexible width 0 keeps it from
// taking space meant for the label.
InputField* ValueInput(RectTransform* row, ContentType type, float width) {
    InputField* input = UiBuilder::InputField(row, "", type);
    UiBuilder::Size(input, width, UiTheme::Current().touchTarget)->SetFlexibleWidth(0);
    return input;
}

// Builds the switch as a track carrying the Toggle, with a knob as its child, then puts a
// SwitchToggle on the row and hands it both parts.
void AddSwitch(BoolType& editor, RectTransform* row) {
    const UiTheme& theme = UiTheme::Current();
    Image* track = UiBuilder::Panel(row, "Switch", theme.track, 48);
    UiBuilder::Size(track, 184, 96)->SetFlexibleWidth(0);
    auto* toggle = track->gameObject()->AddComponent<Toggle>();
    toggle->targetGraphic = track;
    Image* knob = UiBuilder::Panel(track->transform(), "Handle", {1, 1, 1, 1}, 38);
    // The knob ignores pointer hits so that a tap on it reaches the track, the graphic the Toggle
    // uses.
    knob->raycastTarget = false;
    knob->shadowColor = theme.cardShadow;
    knob->shadowOffset = {0, -4};
    RectTransform* handle = knob->rectTransform();
    // The knob starts on the left: centred at -44 and 76 wide, its left edge is at -82 and the
    // track's is at -92. That gap of 10 equals the one above and below, (96 - 76) / 2.
    handle->Place({0.5f, 0.5f}, {76, 76}, {-44, 0});
    auto* switcher = row->gameObject()->AddComponent<SwitchToggle>();
    switcher->toggle = toggle;
    switcher->handle = handle;
    switcher->backgroundActiveColor = theme.accent;
    switcher->handleActiveColor = {1, 1, 1, 1};
    editor.toggle = toggle;
}

template <class E>
GUIInputTemplate Vector2(const char* name, ContentType type) {
    return Make<E>(name, [type](E& e, RectTransform* row) {
        e.xInput = ValueInput(row, type, 200);
        e.yInput = ValueInput(row, type, 200);
    });
}

// Inputs are 170 wide here, not 200, to leave the label room: 960 less 48 padding, three gaps of
// 24 and 510 of inputs is 330, above the label's 300. At 200 each only 240 would remain.
template <class E>
GUIInputTemplate Vector3(const char* name, ContentType type) {
    return Make<E>(name, [type](E& e, RectTransform* row) {
        e.xInput = ValueInput(row, type, 170);
        e.yInput = ValueInput(row, type, 170);
        e.zInput = ValueInput(row, type, 170);
    });
}

}  // namespace

// The order here becomes the order of All(), and the console takes the first editor whose type
// matches. A name added here needs a branch in ByName too.
const std::vector<std::string>& EditorTemplates::Names() {
    static const std::vector<std::string> names = {"BoolType",    "IntType",       "FloatType",
                                                   "StringType",  "Vector2Type",   "Vector2IntType",
                                                   "Vector3Type", "Vector3IntType"};
    return names;
}

// Matches the exact, case-sensitive name and builds a new template with its own prototype on every
// call. An unknown name gives nullopt, which GUIConfigSO::FromJson reports.
std::optional<GUIInputTemplate> EditorTemplates::ByName(const std::string& name) {
    if (name == "BoolType") return Make<BoolType>("BoolType", AddSwitch);
    if (name == "IntType")
        return Make<IntType>("IntType", [](IntType& e, RectTransform* row) {
            e.valueInput = ValueInput(row, ContentType::IntegerNumber, 360);
        });
    if (name == "FloatType")
        return Make<FloatType>("FloatType", [](FloatType& e, RectTransform* row) {
            e.valueInput = ValueInput(row, ContentType::DecimalNumber, 360);
        });
    if (name == "StringType")
        return Make<StringType>("StringType", [](StringType& e, RectTransform* row) {
            e.valueInput = ValueInput(row, ContentType::Standard, 480);
        });
    if (name == "Vector2Type") return Vector2<Vector2Type>("Vector2Type", ContentType::DecimalNumber);
    if (name == "Vector2IntType")
        return Vector2<Vector2IntType>("Vector2IntType", ContentType::IntegerNumber);
    if (name == "Vector3Type") return Vector3<Vector3Type>("Vector3Type", ContentType::DecimalNumber);
    if (name == "Vector3IntType")
        return Vector3<Vector3IntType>("Vector3IntType", ContentType::IntegerNumber);
    return std::nullopt;
}

// Dereferences ByName without a check, which holds only while every entry of Names() has its
// branch there.
std::vector<GUIInputTemplate> EditorTemplates::All() {
    std::vector<GUIInputTemplate> all;
    for (const std::string& name : Names()) all.push_back(*ByName(name));
    return all;
}

}  // namespace VornExtensions::ConfigGUI
