// Components of templates that need collaborators from the container implement IInjectable; the
// library's factories call it for every such component of a new instance before its Awake.
// InstantiateInjected is that instantiation: screens and effects are made through it.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"

namespace VornExtensions::AutoGUI::Extensions {

class IInjectable {
public:
    virtual ~IInjectable() = default;
    // Typically `container.Inject(*this);`, which calls this component's DependencyInjection.
    virtual void InjectDependencies(Engine::Container& container) = 0;
};

// Calls InjectDependencies of every IInjectable component in the hierarchy of `root`, active or not.
void InjectHierarchy(Engine::Container& container, Engine::GameObject& root);

// Instantiates the template and injects its components while the construction scope is still open,
// so their Awake and OnEnable see the injected collaborators.
template <class T>
T* InstantiateInjected(Engine::Container& container, const Engine::Template<T>& templ,
                       const glm::vec3& position, const glm::quat& rotation, Engine::Transform* parent) {
    Engine::World& world = Engine::World::Current();
    world.BeginConstruction();
    T* instance = Engine::Instantiate(templ, position, rotation, parent);
    if (instance) InjectHierarchy(container, *instance->gameObject());
    world.EndConstruction();
    return instance;
}

template <class T>
T* InstantiateInjected(Engine::Container& container, const Engine::Template<T>& templ,
                       Engine::Transform* parent) {
    Engine::World& world = Engine::World::Current();
    world.BeginConstruction();
    T* instance = Engine::Instantiate(templ, parent);
    if (instance) InjectHierarchy(container, *instance->gameObject());
    world.EndConstruction();
    return instance;
}

}  // namespace VornExtensions::AutoGUI::Extensions
