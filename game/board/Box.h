// An obstacle on a board node, possibly holding a stack, that takes BoxPower hits from merges next
// to it before it breaks. Made from BoxPrefab; GridNode::BreakBox hits it, merging decides when.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace Engine {
class GameObject;
class ParticleSystem;
class TextLabel;
class Transform;
}  // namespace Engine

namespace Stackfold {

class Box : public Engine::Component {
public:
    // Hits still needed to destroy the box.
    int BoxPower = 0;
    // Extra layers of the crate, one per hit beyond the first; the template makes them inactive.
    std::vector<Engine::Transform*> BoardVisuals;
    // The hits still needed, as a number lying on the crate's top face (colour is not the only
    // cue, and a stack of layers is hard to count). Optional.
    Engine::TextLabel* powerText = nullptr;
    // Heights of the crate's top and of a layer's top above the layer's centre, where the number lies.
    float crateTop = 0;
    float layerTop = 0;
    // Played on every hit that leaves the box standing.
    Engine::ParticleSystem* boardVFX = nullptr;
    // Disabled until the box breaks; enabling it plays the break animation.
    Engine::Component* boxAnimator = nullptr;
    // The destruction effect, activated when the box breaks.
    Engine::GameObject* boxDestroyVFX_GO = nullptr;

    // How long the break animation plays before the box's object goes.
    static constexpr float DestroyDelay = 1.0f;

    void Setup(int boxPower);
    void BreakBox();
    void DestroyMe();

private:
    void ShowPower();
};

}  // namespace Stackfold
