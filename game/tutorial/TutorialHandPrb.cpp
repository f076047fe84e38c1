// Builds the pointing hand: root (controller and pose animator) > "Hand" (switched on and off) >
// "Sprite" (the glove, posed by the animator).
#include "game/tutorial/TutorialHandPrb.h"

#include "engine/core/GameObject.h"
#include "engine/render/IconAtlas.h"
#include "engine/render/scene/SpriteRenderer.h"
#include "game/tutorial/HandAnimator.h"
#include "game/tutorial/TutorialHandController.h"

namespace Stackfold::TutorialHandPrb {

namespace {
// The glove floats above the board so that stacks do not hide it; its fingertip is the pivot.
const glm::vec3 HoverOffset{0.0f, 1.4f, 0.0f};
const glm::vec2 FingertipPivot{0.42f, 0.92f};
constexpr float GloveSize = 1.6f;
}  // namespace

Engine::Template<TutorialHandController> TutorialHandController_Prefab() {
    return {"TutorialHandController_Prefab", [](Engine::GameObject& root) {
                auto* controller = root.AddComponent<TutorialHandController>();
                auto* animator = root.AddComponent<HandAnimator>();

                Engine::GameObject* hand = root.world().CreateGameObject("Hand", root.transform());
                hand->transform()->SetLocalPosition(HoverOffset);
                Engine::GameObject* glove = root.world().CreateGameObject("Sprite", hand->transform());
                auto* sprite = glove->AddComponent<Engine::SpriteRenderer>();
                sprite->sprite = Engine::IconAtlas::Current().Get("hand");
                sprite->size = glm::vec2(GloveSize);
                sprite->pivot = FingertipPivot;
                sprite->billboard = true;
                sprite->decoration = true;
                sprite->color = glm::vec4(0.0f);
                hand->SetActive(false);

                animator->Target = glove->transform();
                controller->Hand = hand;
                controller->HandSprite = sprite;
                controller->Animator = animator;
                controller->PressDelay = 0.35f;
                controller->ReleaseDelay = 0.3f;
                controller->BetweenAnimsDelay = 0.45f;
                return controller;
            }};
}

}  // namespace Stackfold::TutorialHandPrb
