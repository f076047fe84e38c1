// Pose math and hierarchy bookkeeping of transforms.
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

#include "engine/core/World.h"

namespace Engine {

// The angles are worked out from the quaternion, so they can differ from those set while meaning
// the same turn: (0, 100, 0) reads back as about (180, 80, 180), since the middle angle comes from
// an arcsine.
glm::vec3 Transform::localEulerAngles() const {
    return glm::degrees(glm::eulerAngles(localRot));
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRot = glm::quat(glm::radians(degrees));
    Touch();
}

// One counter serves all transforms, so two different parents never share a version. It starts at
// 1, which leaves 0 to mean "never built" or "no parent".
unsigned long Transform::NextVersion() {
    static unsigned long counter = 0;
    return ++counter;
}

const glm::mat4& Transform::WorldMatrix() const {
    // The parent's matrix is brought up to date before its version is read; the other order would
    // compare against a stale version and miss a change higher up.
    const unsigned long parentVersion =
        parentTransform ? (parentTransform->WorldMatrix(), parentTransform->worldVersion) : 0;
    if (worldVersion != 0 && madeFromLocal == localVersion && madeFromParent == parentVersion &&
        madeUnder == parentTransform)
        return worldMatrix;
    // Scale applies first, then rotation, then translation: (1, 0, 0) scaled by 2, turned 90
    // degrees about z and moved by (5, 0, 0) ends at (5, 2, 0).
    const glm::mat4 local = glm::translate(glm::mat4(1), localPos) * glm::mat4_cast(localRot) *
                            glm::scale(glm::mat4(1), localScl);
    worldMatrix = parentTransform ? parentTransform->worldMatrix * local : local;
    madeFromLocal = localVersion;
    madeFromParent = parentVersion;
    madeUnder = parentTransform;
    // A fresh version makes the children rebuild when they are next asked; nothing is pushed down
    // to them.
    worldVersion = NextVersion();
    return worldMatrix;
}

glm::vec3 Transform::position() const {
    return parentTransform ? glm::vec3(parentTransform->WorldMatrix() * glm::vec4(localPos, 1)) : localPos;
}

glm::quat Transform::rotation() const {
    return parentTransform ? glm::normalize(parentTransform->rotation() * localRot) : localRot;
}

// Multiplies the scales axis by axis up the chain and leaves rotations out, unlike WorldMatrix.
glm::vec3 Transform::lossyScale() const {
    return parentTransform ? parentTransform->lossyScale() * localScl : localScl;
}

glm::vec3 Transform::eulerAngles() const {
    return glm::degrees(glm::eulerAngles(rotation()));
}

void Transform::SetPosition(const glm::vec3& worldPosition) {
    localPos = parentTransform
                   ? glm::vec3(parentTransform->worldToLocalMatrix() * glm::vec4(worldPosition, 1))
                   : worldPosition;
    Touch();
}

void Transform::SetRotation(const glm::quat& worldRotation) {
    localRot = parentTransform ? glm::normalize(glm::inverse(parentTransform->rotation()) * worldRotation)
                               : glm::normalize(worldRotation);
    Touch();
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(glm::quat(glm::radians(degrees)));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 direction = worldTarget - position();
    // A target this close gives no direction to normalize, so the rotation stays as it is.
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    // Multiplying on the right turns about the transform's own axes; normalizing keeps rounding
    // errors from building up over repeated calls.
    localRot = glm::normalize(localRot * glm::quat(glm::radians(eulerDegrees)));
    Touch();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) return;
    // A cycle would make the walks up the parents, such as root and WorldMatrix, run forever.
    if (newParent && (newParent == this || newParent->IsChildOf(this)))
        throw std::invalid_argument("SetParent: a transform cannot become a child of itself or its children");
    if (gameObject()) gameObject()->world().MarkChanged();
    // The world pose and the scene are read before the links change, because both are worked out
    // through the old parent.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();
    int sceneBefore = gameObject()->sceneHandle();
    if (parentTransform) std::erase(parentTransform->childList, this);
    parentTransform = newParent;
    if (newParent)
        newParent->childList.push_back(this);
    else
        gameObject()->scene = sceneBefore;
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1);
        // Divides by the parent's size and puts its sign back: world scale 6 under a parent of -2
        // gives -3. The lower bound avoids division by zero, and a parent axis of 0 gives 0.
        localScl = worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale);
        Touch();
    }
    // Runs after relinking, since the new ancestors now decide whether the object is active in the
    // hierarchy.
    gameObject()->world().PropagateActivation(gameObject());
}

int Transform::GetSiblingIndex() const {
    if (!parentTransform) {
        auto roots = gameObject()->world().RootObjects(gameObject()->sceneHandle());
        auto it = std::find(roots.begin(), roots.end(), gameObject());
        return static_cast<int>(it - roots.begin());
    }
    auto& list = parentTransform->childList;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parentTransform) return;
    if (gameObject()) gameObject()->world().MarkChanged();
    auto& list = parentTransform->childList;
    std::erase(list, this);
    // The index counts positions with this transform already taken out: moving A to 2 in A, B, C
    // leaves B, C and then gives B, C, A. SetAsLastSibling passes the full size, 3 here, and
    // relies on this clamp.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parentTransform) SetSiblingIndex(static_cast<int>(parentTransform->childList.size()));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parentTransform) t = t->parentTransform;
    return t;
}

Transform* Transform::Find(const std::string& path) const {
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Transform* child : childList) {
        if (child->gameObject()->name() != head) continue;
        if (slash == std::string::npos) return child;
        // When the rest of the path fails under this child, the search goes on to later siblings
        // of the same name.
        if (Transform* deeper = child->Find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

// Starts at the transform itself, so it also counts as its own child.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parentTransform)
        if (t == other) return true;
    return false;
}

}  // namespace Engine
