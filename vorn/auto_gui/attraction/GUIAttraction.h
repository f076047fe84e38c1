// The component on a fly-to-target effect template: the particle burst and the transform its
// particles are drawn to. GUIAttractionPlayer instantiates it, places both ends and plays it.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/di/Factory.h"
#include "engine/ui/UIParticleImage.h"

namespace VornExtensions::AutoGUI::Attraction {

class GUIAttraction : public Engine::Component {
public:
    // Instantiates an effect template at a position and rotation under a parent, with injection.
    using Factory = Engine::Factory<GUIAttraction, const Engine::Template<GUIAttraction>&, glm::vec3,
                                    glm::quat, Engine::Transform*>;

    Engine::Ref<Engine::Transform> target;
    Engine::Ref<Engine::UI::UIParticleImage> particleImage;
};

}  // namespace VornExtensions::AutoGUI::Attraction
