// A scene object: a name, an active flag, a layer and a tag, its Transform and its components.
// Objects are created through the World (CreateGameObject, Instantiate) and owned by it; the
// hierarchy decides activation and destruction of children.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Engine {

class World;

class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    const std::string& name() const { return objectName; }
    void SetName(std::string value) { objectName = std::move(value); }
    Transform* transform() const { return transformComponent.get(); }

    bool activeSelf() const { return activeFlag; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    int layer() const { return layerIndex; }
    void SetLayer(int value) { layerIndex = value; }
    const std::string& tag() const { return tagName; }
    void SetTag(std::string value) { tagName = std::move(value); }
    bool CompareTag(const std::string& value) const { return tagName == value; }
    // The scene this object belongs to (its root's scene); -1 for objects kept across loads.
    int sceneHandle() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return componentList; }
    // Calls visit(T*, Component*) for each component that is a T (interfaces too), without the
    // casts or allocations of GetComponents: for work done every frame. The visit must not add or
    // remove components of this object.
    template <class T, class F>
    void ForEachComponent(F&& visit) const {
        for (const Found& found : Lookup<T>()) visit(static_cast<T*>(found.asType), found.component);
    }

    // Swaps in a specialised transform (the UI's RectTransform) keeping the pose and hierarchy.
    template <class T>
    T* ReplaceTransform();

    World& world() const { return *ownerWorld; }
    std::string ToString() const override { return objectName; }

private:
    friend class World;
    friend class Component;
    friend class Transform;
    void AttachComponent(Component* component);
    void InstallTransform(std::unique_ptr<Transform> replacement);
    // The components that are a T, found once with dynamic_cast and kept until the component
    // list changes: layout and drawing ask every frame, and an interface cast costs a scan.
    struct Found {
        void* asType;  // the T* of the lookup's T
        Component* component;
    };
    template <class T>
    const std::vector<Found>& Lookup() const;
    void ForgetLookups() { lookups.clear(); }

    // One address per type names a lookup: comparing type_info may compare the type names' text.
    template <class T>
    static inline const char typeKey = 0;
    struct CachedLookup {
        const char* type;
        std::vector<Found> found;
    };

    World* ownerWorld;
    std::string objectName;
    bool activeFlag = true;
    int layerIndex = 0;
    std::string tagName = "Untagged";
    int scene = 0;
    std::unique_ptr<Transform> transformComponent;
    std::vector<std::unique_ptr<Component>> componentList;
    mutable std::deque<CachedLookup> lookups;  // few types per object; a deque keeps entries in place
    size_t slot = 0;                           // where the World keeps this object
};

template <class T>
const std::vector<GameObject::Found>& GameObject::Lookup() const {
    const char* type = &typeKey<T>;
    for (const CachedLookup& entry : lookups)
        if (entry.type == type) return entry.found;
    CachedLookup entry{type, {}};
    if (auto* t = dynamic_cast<T*>(transformComponent.get()))
        entry.found.push_back({t, transformComponent.get()});
    for (auto& c : componentList)
        if (auto* t = dynamic_cast<T*>(c.get())) entry.found.push_back({t, c.get()});
    lookups.push_back(std::move(entry));
    return lookups.back().found;
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    componentList.push_back(std::move(component));
    AttachComponent(raw);
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    const std::vector<Found>& found = Lookup<T>();
    return found.empty() ? nullptr : static_cast<T*>(found.front().asType);
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    const std::vector<Found>& cached = Lookup<T>();
    std::vector<T*> found;
    found.reserve(cached.size());
    for (const Found& t : cached) found.push_back(static_cast<T*>(t.asType));
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transformComponent.get(); t; t = t->parent())
        if (auto* found = t->gameObject()->GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy()) return found;
    auto mine = GetComponents<T>();
    found.insert(found.end(), mine.begin(), mine.end());
    for (Transform* child : transformComponent->children()) {
        auto theirs = child->gameObject()->GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), theirs.begin(), theirs.end());
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    auto all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

template <class T>
T* GameObject::ReplaceTransform() {
    if (auto* already = dynamic_cast<T*>(transformComponent.get())) return already;
    auto replacement = std::make_unique<T>();
    T* raw = replacement.get();
    InstallTransform(std::move(replacement));
    return raw;
}

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace Engine
