// Builds the combo praise texts on the UI.
#include "game/gui/ComboPrb.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Stackfold {

namespace {

// Creates the Combo component on a stretched root with two hidden texts as children, and sets each
// as the target of its animation. Combo later switches them on and scales them.
Engine::Transform* AddPraiseText(Engine::GameObject& root, const char* name, const char* text,
                                 Engine::Rgba color) {
    Engine::GameObject* object = root.world().CreateGameObject(name, root.transform());
    auto* rect = object->ReplaceTransform<Engine::UI::RectTransform>();
    // Centred across the width and a little above the middle, at 62% of the height.
    rect->Place({0.5f, 0.62f}, {900.0f, 220.0f});
    auto* label = object->AddComponent<Engine::UI::Text>();
    label->text = text;
    label->fontSize = 130.0f;
    label->bold = true;
    label->color = color;
    label->outlineWidth = 6.0f;
    label->outlineColor = {0.25f, 0.12f, 0.35f, 1.0f};
    // Keeps the large text from catching presses meant for what lies under it.
    label->raycastTarget = false;
    label->horizontalOverflow = Engine::UI::HorizontalWrapMode::Overflow;
    object->SetActive(false);
    return rect;
}

}  // namespace

Engine::Template<Combo> ComboPrb() {
    return {
        "ComboPrb", [](Engine::GameObject& root) {
            root.ReplaceTransform<Engine::UI::RectTransform>()->Stretch();
            auto* combo = root.AddComponent<Combo>();
            // The target must be set, because Play returns at once without one.
            combo->greatAnimation.target = AddPraiseText(root, "Great", "Great!", {1.0f, 0.85f, 0.25f, 1.0f});
            combo->amazingAniamation.target =
                AddPraiseText(root, "Amazing", "Amazing!", {1.0f, 0.45f, 0.75f, 1.0f});
            return combo;
        }};
}

}  // namespace Stackfold
