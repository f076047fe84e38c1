// Position, rotation and scale of a GameObject relative to its parent, and the hierarchy:
// children in order, SetParent with or without keeping the world pose.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

class Transform : public Component {
public:
    Transform() = default;

    glm::vec3 localPosition() const { return localPos; }
    glm::quat localRotation() const { return localRot; }
    glm::vec3 localScale() const { return localScl; }
    void SetLocalPosition(const glm::vec3& p) {
        localPos = p;
        Touch();
    }
    void SetLocalRotation(const glm::quat& r) {
        localRot = glm::normalize(r);
        Touch();
    }
    void SetLocalScale(const glm::vec3& s) {
        localScl = s;
        Touch();
    }
    glm::vec3 localEulerAngles() const;  // degrees
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    glm::vec3 eulerAngles() const;  // degrees
    void SetPosition(const glm::vec3& worldPosition);
    void SetRotation(const glm::quat& worldRotation);
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
        SetPosition(p);
        SetRotation(r);
    }

    glm::mat4 localToWorldMatrix() const { return WorldMatrix(); }
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});
    void Rotate(const glm::vec3& eulerDegrees);  // in local space, like turning the object itself

    Transform* parent() const { return parentTransform; }
    // Keeps the world pose by default, so the object does not jump when re-parented.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(childList.size()); }
    Transform* GetChild(int index) const { return childList.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return childList; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* root();
    Transform* Find(const std::string& childName) const;  // direct children, "a/b" paths
    bool IsChildOf(const Transform* other) const;

private:
    friend class GameObject;
    friend class World;

    // Every change of the local pose takes a new number; a cached world matrix is good while its
    // own pose and its parent's matrix keep the numbers it was made from. Most of a scene stands
    // still, so drawing it costs no matrix products.
    static unsigned long NextVersion();
    void Touch() { localVersion = NextVersion(); }
    const glm::mat4& WorldMatrix() const;

    unsigned long localVersion = NextVersion();
    mutable glm::mat4 worldMatrix{1.0f};
    mutable unsigned long worldVersion = 0;  // 0: not made yet
    mutable unsigned long madeFromLocal = 0, madeFromParent = 0;
    mutable const Transform* madeUnder = nullptr;

    glm::vec3 localPos{0};
    glm::quat localRot{1, 0, 0, 0};
    glm::vec3 localScl{1};
    Transform* parentTransform = nullptr;
    std::vector<Transform*> childList;
};

}  // namespace Engine
