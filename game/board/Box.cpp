// Hits, layers and the break of a box.
#include "game/board/Box.h"

#include "engine/core/World.h"
#include "engine/render/scene/ParticleSystem.h"

namespace Stackfold {

namespace {
constexpr int HitBurstParticles = 14;
}

void Box::Setup(int boxPower) {
    BoxPower = boxPower;
    const int extraLayers = boxPower - 1;
    for (int i = 0; i < extraLayers && i < static_cast<int>(BoardVisuals.size()); ++i)
        BoardVisuals[static_cast<size_t>(i)]->gameObject()->SetActive(true);
}

void Box::BreakBox() {
    --BoxPower;
    if (BoxPower <= 0) return;
    const int layer = BoxPower - 1;
    if (layer < static_cast<int>(BoardVisuals.size()))
        BoardVisuals[static_cast<size_t>(layer)]->gameObject()->SetActive(false);
    if (boardVFX) boardVFX->Emit(HitBurstParticles);
}

void Box::DestroyMe() {
    if (boxDestroyVFX_GO) boxDestroyVFX_GO->SetActive(true);
    if (boxAnimator) boxAnimator->SetEnabled(true);
    Engine::GameObject* self = gameObject();
    Engine::World::Current().DelayedCall(
        DestroyDelay, [self] { Engine::Destroy(self); }, /*ignoreTimeScale*/ true, this);
}

}  // namespace Stackfold
