// Creation functions for the factories the service installer binds: instantiate the named template
// at a position, with a rotation and a parent, then inject the new root component (blocks and stacks
// receive their configuration and block factory this way).
#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "game/templates/TemplateRegistry.h"

namespace Stackfold {

template <class T>
using PlacedCreation = std::function<T*(glm::vec3, glm::quat, Engine::Transform*)>;

// The template is looked up on every creation, so it may be registered after the binding.
template <class T>
PlacedCreation<T> InstantiateAndInject(Engine::Container& container, std::string templateName) {
    return [&container, templateName = std::move(templateName)](glm::vec3 position, glm::quat rotation,
                                                                Engine::Transform* parent) {
        T* made =
            Engine::Instantiate(TemplateRegistry::Shared().Get<T>(templateName), position, rotation, parent);
        container.Inject(made);
        return made;
    };
}

}  // namespace Stackfold
