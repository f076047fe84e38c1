// A block's colour and its flip, slide and fall routines.
#include "game/board/Block.h"

#include <glm/gtc/quaternion.hpp>

#include "configuration/AssetsConfiguration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/tween/MaterialTweens.h"
#include "game/board/BlockMarks.h"
#include "game/templates/TemplateRegistry.h"
#include "utility/MathHelper.h"

namespace Stackfold {

namespace {

// The quaternion constructor takes w first, so this is the rotation that turns nothing.
constexpr glm::quat Identity{1, 0, 0, 0};
const Engine::Rgba White{1, 1, 1, 1};
// The block material's second colour, the tone of its shaded side.
const char* const ShadowColorProperty = "_ShadowColor";

// A rotation whose forward (+z) is `axis`; none for a zero axis.
glm::quat FacingAxis(const glm::vec3& axis) {
    const float length = glm::length(axis);
    // A zero axis has no direction, and dividing by its length would put NaN into the pivot's
    // rotation.
    if (length < 1e-6f) return Identity;
    const glm::vec3 forward = axis / length;
    // The look rotation needs an up vector that is not parallel to forward. For the axis (0, 1,
    // 0), world up would give a zero cross product, so +x is used instead.
    const glm::vec3 up = std::abs(forward.y) > 0.999f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    return glm::quatLookAtLH(forward, up);
}

Engine::Transform* CreatePivot(const glm::vec3& point, const glm::vec3& axis, Engine::Transform* parent) {
    Engine::GameObject* pivot = Engine::World::Current().CreateGameObject("pivot", parent);
    pivot->transform()->SetPosition(point);
    pivot->transform()->SetRotation(FacingAxis(axis));
    return pivot->transform();
}

}  // namespace

glm::vec3 Block::GetPosition() const {
    return transform()->position();
}

void Block::SetPosition(const glm::vec3& position) {
    transform()->SetPosition(position);
}

void Block::SetMatColor(MatColor matColor) {
    color = matColor;
    // Without a renderer or injected assets the colour is still stored. The registry has no check
    // of its own: DependencyInjection sets both pointers together, so it must be valid whenever
    // the assets are.
    if (meshRenderer && assetsConfiguration)
        meshRenderer->sharedMaterial = templateRegistry->GetMaterial(assetsConfiguration->GetNodeMat(color));
    for (Engine::MeshRenderer* mark : {markRenderer, sideMarkRenderer}) {
        if (!mark) continue;
        mark->SetMesh(BlockMarks::MeshFor(color));
        // A colour that ends up with no mesh hides its mark, and a later colour that has one shows
        // it again.
        mark->gameObject()->SetActive(mark->mesh != Engine::InvalidMesh);
    }
}

void Block::SetMarkInCorner(bool inCorner) {
    // The shift below is relative to the current position, so a repeated call with the same value
    // has to stop here, or the mark would wander a further 0.27 along x and z.
    if (!markRenderer || inCorner == markInCorner) return;
    markInCorner = inCorner;
    // The back-left corner stays clear of an arrow in any direction and of the count behind it.
    const glm::vec3 cornerShift(-0.27f, 0.0f, 0.27f);
    constexpr float CornerScale = 0.55f;
    Engine::Transform* mark = markRenderer->transform();
    mark->SetLocalPosition(mark->localPosition() + (inCorner ? cornerShift : -cornerShift));
    // Unlike the position, the scale is set outright, which takes 1 as the mark's normal size.
    mark->SetLocalScale(glm::vec3(inCorner ? CornerScale : 1.0f));
}

Block* Block::Initialize(MatColor matColor) {
    SetMatColor(matColor);
    return this;
}

void Block::Jump(Engine::Transform* originParent, const glm::vec3& origingOffset, const glm::vec3& point,
                 const glm::vec3& axis, float duration, float waitTime, bool fall) {
    if (fall) {
        StartRoutine(FallRoutine(point, axis, waitTime, duration));
        return;
    }
    StartRoutine(FlipRoutine(originParent, origingOffset, point, axis, duration));
}

void Block::Slide(Engine::Transform* originParent, const glm::vec3& endPosition, const glm::vec3& fallAxis,
                  float duration, float waitTime, bool fall) {
    if (fall) {
        StartRoutine(FallRoutine(endPosition, fallAxis, waitTime, duration));
        return;
    }
    StartRoutine(SlideRoutine(originParent, endPosition, duration));
}

void Block::FallOff(const glm::vec3& point, const glm::vec3& axis, float animTime, int i) {
    // The index staggers a pushed-off pile: block 0 starts turning without a delay, block 3 after
    // 0.3 s. There is no target stack, so the parent is null and the offset is unused.
    Jump(nullptr, glm::vec3(0), point, axis, animTime, static_cast<float>(i) * 0.1f, true);
}

Engine::Routine Block::TurnHalfOver(Engine::Transform* pivot, glm::vec3 axis, float duration) {
    const float length = glm::length(axis);
    // The rotation below needs a unit axis. With a zero axis the pivot does not turn, but the
    // routine still lasts the full duration.
    const glm::vec3 unitAxis = length > 1e-6f ? axis / length : glm::vec3(0);
    float elapsed = 0;
    // A duration of zero skips the loop, so the division by it below is not reached. The
    // approximate test saves an extra frame when rounding leaves elapsed a hair short.
    while (elapsed < duration && !Utility::MathHelper::Approximately(elapsed, duration)) {
        const float frameTime = Engine::Time::deltaTime;
        elapsed += frameTime;
        if (length > 1e-6f) {
            // Each frame turns its share of the half turn: with a duration of 0.5 s, a frame of
            // 0.1 s gives 36 degrees, and five of them 180.
            const float degrees = frameTime / duration * 180.0f;
            // Multiplying on the left turns about the world axis, whatever way the pivot already
            // faces.
            pivot->SetRotation(glm::angleAxis(glm::radians(degrees), unitAxis) * pivot->rotation());
        }
        co_await Engine::NextFrame{};
    }
}

// The vectors are copied and the target is held as a Ref because the routine outlives the call
// that started it, and the target may be destroyed while it waits.
Engine::Routine Block::FlipRoutine(Engine::Ref<Engine::Transform> originParent, glm::vec3 offset,
                                   glm::vec3 point, glm::vec3 axis, float duration) {
    MoveScope moving(*this);
    // The pivot lives under the target stack's owner, so clearing the level also ends a flip in the air.
    Engine::Transform* pivotParent = originParent ? originParent->parent() : nullptr;
    Engine::Transform* pivot = CreatePivot(point, axis, pivotParent);
    Engine::Ref<Engine::GameObject> pivotObject(pivot->gameObject());
    // The block keeps its world pose under the pivot, so turning the pivot swings it around the
    // hinge point.
    transform()->SetParent(pivot, true);

    // Flash white on a copy of the material and fade back to the block's colours.
    Engine::MaterialPtr shared = meshRenderer ? meshRenderer->sharedMaterial : nullptr;
    Engine::MaterialPtr flash;
    if (shared) {
        // The block material is shared by other blocks of the colour, so whitening it directly
        // would flash them all.
        flash = shared->Clone();
        flash->SetColor("_Color", White);
        flash->SetColor(ShadowColorProperty, White);
        meshRenderer->sharedMaterial = flash;
        Engine::Tweens::Color(flash, "_Color", shared->GetColor("_Color"), duration)
            .SetEase(Engine::Ease::OutBack);
        Engine::Tweens::Color(flash, ShadowColorProperty, shared->GetColor(ShadowColorProperty), duration)
            .SetEase(Engine::Ease::OutBack);
    }

    co_await TurnHalfOver(pivot, axis, duration);

    // SetMatColor may have put another material on during the flip. That one stays; the old
    // material returns only if the flash copy is still in place.
    if (flash && meshRenderer->sharedMaterial == flash) meshRenderer->sharedMaterial = shared;
    if (originParent) {
        transform()->SetParent(originParent.Get(), true);
        // The half turn leaves the block upside down, with small errors from the frame steps.
        // Setting the pose outright clears both, and it has to follow the reparenting because
        // rotation and scale are local to the new parent.
        transform()->SetLocalRotation(Identity);
        transform()->SetPosition(originParent->position() + offset);
        transform()->SetLocalScale(glm::vec3(1));
    } else {
        // The target went away during the flip: the block stays where the turn left it.
        transform()->SetParent(pivotParent, true);
    }
    // The block has left the pivot on both branches by now; still hanging there, it would be
    // destroyed with it.
    if (pivotObject) Engine::Destroy(pivotObject.Get());
}

Engine::Routine Block::SlideRoutine(Engine::Ref<Engine::Transform> originParent, glm::vec3 endPosition,
                                    float duration) {
    MoveScope moving(*this);
    const glm::vec3 start = transform()->position();
    float elapsed = 0;
    while (elapsed < duration && !Utility::MathHelper::Approximately(elapsed, duration)) {
        elapsed += Engine::Time::deltaTime;
        // The last frame usually runs past the duration, and the clamp keeps the block from
        // overshooting. At 0.05 s of a 0.2 s slide, t is 0.25. Mixing from the fixed start avoids
        // adding up rounding errors.
        const float t = glm::clamp(elapsed / duration, 0.0f, 1.0f);
        transform()->SetPosition(glm::mix(start, endPosition, t));
        co_await Engine::NextFrame{};
    }
    // If the target is gone the block keeps its present parent, but still settles at the end
    // position.
    if (originParent) transform()->SetParent(originParent.Get(), true);
    transform()->SetLocalRotation(Identity);
    transform()->SetPosition(endPosition);
    transform()->SetLocalScale(glm::vec3(1));
}

Engine::Routine Block::FallRoutine(glm::vec3 point, glm::vec3 axis, float waitTime, float duration) {
    {
        // Moving until physics takes over.
        MoveScope moving(*this);
        co_await Engine::NextFrame{};
        Engine::Transform* pivot = CreatePivot(point, axis, nullptr);
        Engine::Ref<Engine::GameObject> pivotObject(pivot->gameObject());
        transform()->SetParent(pivot, true);
        // The block already hangs on the pivot here, so it has left its stack and counts as moving
        // while it waits its turn.
        if (waitTime > 0) co_await Engine::WaitForSeconds{waitTime};

        co_await TurnHalfOver(pivot, axis, duration);

        transform()->SetParent(nullptr, true);
        if (pivotObject) Engine::Destroy(pivotObject.Get());
    }
    auto* body = gameObject()->GetComponent<Engine::Rigidbody>();
    if (!body) body = gameObject()->AddComponent<Engine::Rigidbody>();
    body->isKinematic = false;
    // The spin goes on about the same axis as the flip. It grows with the axis length, so a unit
    // axis gives a speed of 20.
    body->angularVelocity = axis * 20.0f;
    body->velocity = glm::vec3(0, -10, 0);

    co_await Engine::WaitForSeconds{FallLifetime};
    Engine::Destroy(gameObject());
}

}  // namespace Stackfold
