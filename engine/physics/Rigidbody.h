// A body that gravity, forces and its own velocities move: enough for blocks that tumble off the
// board. Bodies collide with nothing; the World advances them on a fixed step (PhysicsWorld).
// Velocities are in world space; angular velocity is in radians per second about its axis.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace Engine {

enum class ForceMode {
    Force,           // newtons over the next step: divided by mass
    Acceleration,    // over the next step, whatever the mass
    Impulse,         // at once: divided by mass
    VelocityChange,  // at once, whatever the mass
};

class Rigidbody : public Component {
public:
    float mass = 1;
    float drag = 0;             // linear damping per second
    float angularDrag = 0.05f;  // angular damping per second
    bool useGravity = true;
    bool isKinematic = false;  // moved by nobody but its transform's owner
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};

    // Ignored on a kinematic body. Torque turns the body as if its inertia were its mass on every axis.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    // One simulation step of dt seconds; PhysicsWorld calls it.
    void FixedStep(float dt);
    bool IsSimulated() const { return isActiveAndEnabled() && !isKinematic; }

protected:
    void OnEnable() override;

private:
    float InverseMass() const { return mass > 0 ? 1 / mass : 0; }

    glm::vec3 pendingAcceleration{0.0f};
    glm::vec3 pendingAngularAcceleration{0.0f};
};

}  // namespace Engine
