// Explicit Euler integration of one body.
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <utility>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

// Enabling a body registers it with its World's PhysicsWorld, which then drives FixedStep;
// enabling it again adds no second entry. Force and Acceleration gather in the pending fields
// until the next step drains them, while Impulse and VelocityChange alter the velocities at once.
void Rigidbody::OnEnable() {
    PhysicsWorld::For(gameObject()->world()).Add(this);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            // With mass 2, a force of 10 adds 5 here. A mass of zero or less makes InverseMass 0,
            // so the force adds nothing.
            pendingAcceleration += force * InverseMass();
            break;
        case ForceMode::Acceleration:
            pendingAcceleration += force;
            break;
        case ForceMode::Impulse:
            velocity += force * InverseMass();
            break;
        case ForceMode::VelocityChange:
            velocity += force;
            break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            pendingAngularAcceleration += torque * InverseMass();
            break;
        case ForceMode::Acceleration:
            pendingAngularAcceleration += torque;
            break;
        case ForceMode::Impulse:
            angularVelocity += torque * InverseMass();
            break;
        case ForceMode::VelocityChange:
            angularVelocity += torque;
            break;
    }
}

void Rigidbody::FixedStep(float dt) {
    // Drained before the kinematic check, so forces queued earlier are dropped instead of acting
    // once the body stops being kinematic.
    glm::vec3 acceleration = std::exchange(pendingAcceleration, glm::vec3(0.0f));
    glm::vec3 angularAcceleration = std::exchange(pendingAngularAcceleration, glm::vec3(0.0f));
    if (isKinematic) return;
    if (useGravity) acceleration += Physics::gravity;
    velocity += acceleration * dt;
    // The clamp lets heavy drag stop the body but not reverse it: drag 90 with dt 1/60 gives -0.5,
    // which becomes 0.
    velocity *= std::clamp(1 - drag * dt, 0.0f, 1.0f);
    angularVelocity += angularAcceleration * dt;
    angularVelocity *= std::clamp(1 - angularDrag * dt, 0.0f, 1.0f);

    Transform* t = transform();
    t->SetPosition(t->position() + velocity * dt);
    float speed = glm::length(angularVelocity);
    // The threshold avoids dividing by a zero speed. Multiplying on the left turns the body about
    // a world-space axis.
    if (speed > 1e-6f) t->SetRotation(glm::angleAxis(speed * dt, angularVelocity / speed) * t->rotation());
}

}  // namespace Engine
