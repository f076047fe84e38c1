// The per-World list of rigid bodies and its fixed-step clock.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {
namespace {

// The physics of each World. The World's frame hook holds it, so an entry expires with its World
// even when a later World reuses the same address.
std::vector<std::pair<const World*, std::weak_ptr<PhysicsWorld>>>& Registry() {
    static std::vector<std::pair<const World*, std::weak_ptr<PhysicsWorld>>> registry;
    return registry;
}

}  // namespace

PhysicsWorld& PhysicsWorld::For(World& world) {
    auto& registry = Registry();
    std::erase_if(registry, [](auto& entry) { return entry.second.expired(); });
    for (auto& [owner, physics] : registry)
        if (owner == &world) return *physics.lock();
    auto physics = std::make_shared<PhysicsWorld>();
    std::weak_ptr<PhysicsWorld> weak = physics;
    world.AddFrameHook(FramePhase::Update, [physics] { physics->Update(); }).Release();
    world
        .AddActivityProbe([weak] {
            auto alive = weak.lock();
            return alive && alive->AnySimulated();
        })
        .Release();
    registry.emplace_back(&world, weak);
    return *physics;
}

void PhysicsWorld::Add(Rigidbody* body) {
    for (auto& known : bodies)
        if (known.Is(body)) return;
    bodies.emplace_back(body);
}

void PhysicsWorld::Update() {
    std::erase_if(bodies, [](const Ref<Rigidbody>& body) { return !body; });
    float step = Physics::fixedDeltaTime;
    if (!(step > 0)) return;
    // A small tolerance keeps one step per frame when the frame time equals the step.
    constexpr float Slack = 1e-5f;
    accumulated = std::min(accumulated + Time::deltaTime, step * MaxStepsPerFrame);
    while (accumulated >= step - Slack) {
        accumulated = std::max(0.0f, accumulated - step);
        std::vector<Ref<Rigidbody>> snapshot = bodies;
        for (auto& body : snapshot)
            if (body && body->isActiveAndEnabled()) body->FixedStep(step);
    }
}

bool PhysicsWorld::AnySimulated() const {
    return std::any_of(bodies.begin(), bodies.end(),
                       [](const Ref<Rigidbody>& body) { return body && body->IsSimulated(); });
}

}  // namespace Engine
