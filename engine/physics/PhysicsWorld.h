// Advances the rigid bodies of one World on a fixed step of scaled time, in the frame's update
// phase, and keeps the loop drawing while a body moves. Created with the first body; the World owns it.
#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class Rigidbody;
class World;

class PhysicsWorld {
public:
    static PhysicsWorld& For(World& world);

    void Add(Rigidbody* body);
    // Runs as many fixed steps as the frame's scaled time allows (a few at most).
    void Update();
    bool AnySimulated() const;

private:
    static constexpr int MaxStepsPerFrame = 8;
    std::vector<Ref<Rigidbody>> bodies;
    float accumulated = 0;
};

}  // namespace Engine
