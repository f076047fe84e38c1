// Hits, layers and the break of a box.
#include "game/board/Box.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/scene/ParticleSystem.h"
#include "engine/render/scene/TextLabel.h"

namespace Stackfold {

namespace {
constexpr int HitBurstParticles = 14;
}

// A power of p switches on the first p - 1 layers, capped by how many the template provides: power
// 3 shows layers 0 and 1, power 1 shows the bare crate.
void Box::Setup(int boxPower) {
    BoxPower = boxPower;
    const int extraLayers = boxPower - 1;
    for (int i = 0; i < extraLayers && i < static_cast<int>(BoardVisuals.size()); ++i)
        BoardVisuals[static_cast<size_t>(i)]->gameObject()->SetActive(true);
    ShowPower();
}

// The highest visible layer has index BoxPower - 2, so power 3 puts the number on layer 1. At
// power 1 the index is -1 and the number drops to the crate's own top.
void Box::ShowPower() {
    if (!powerText) return;
    powerText->gameObject()->SetActive(BoxPower > 0);
    powerText->text = std::to_string(BoxPower);
    // On the highest layer still standing.
    const int top = BoxPower - 2;
    float y = crateTop;
    if (top >= 0 && top < static_cast<int>(BoardVisuals.size()))
        y = BoardVisuals[static_cast<size_t>(top)]->localPosition().y + layerTop;
    glm::vec3 at = powerText->transform()->localPosition();
    powerText->transform()->SetLocalPosition({at.x, y, at.z});
}

void Box::BreakBox() {
    --BoxPower;
    // Must run before the early return, because this is what hides the label once the power
    // reaches zero.
    ShowPower();
    if (BoxPower <= 0) return;
    // The layer to hide is found from the already lowered power: going from 3 to 2 hides layer 1
    // and leaves layer 0.
    const int layer = BoxPower - 1;
    if (layer < static_cast<int>(BoardVisuals.size()))
        BoardVisuals[static_cast<size_t>(layer)]->gameObject()->SetActive(false);
    if (boardVFX) boardVFX->Emit(HitBurstParticles);
}

void Box::DestroyMe() {
    if (boxDestroyVFX_GO) boxDestroyVFX_GO->SetActive(true);
    if (boxAnimator) boxAnimator->SetEnabled(true);
    // The object outlives the call by DestroyDelay, so the effect and the animation just started
    // have time to play, even while game time is stopped.
    Engine::GameObject* self = gameObject();
    Engine::World::Current().DelayedCall(
        DestroyDelay, [self] { Engine::Destroy(self); }, /*ignoreTimeScale*/ true, this);
}

}  // namespace Stackfold
