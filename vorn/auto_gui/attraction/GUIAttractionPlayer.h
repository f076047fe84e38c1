// A reusable builder of fly-to-target bursts: set the origin and destination (world or screen
// points, or modules of open screens), the sprite and particle settings, then Run() plays one burst
// and returns an observable that fires when it arrives. Goals fly collected blocks to their widgets.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reactive/IObservable.h"
#include "engine/reactive/Unit.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIParticleImage.h"
#include "vorn/auto_gui/ID.h"
#include "vorn/auto_gui/attraction/GUIAttraction.h"

class GUIAttractionCanvas;

namespace Engine {
class Camera;
class Container;
}  // namespace Engine

namespace VornExtensions::AutoGUI {
class ScreenController;
namespace Modules {
class GUIModule;
}
}  // namespace VornExtensions::AutoGUI

namespace VornExtensions::AutoGUI::Attraction {

class GUIAttractionPlayerFactory;

//   auto player = apiUI->DeclareAttraction(NodeCollectedPrb());
//   player->From(mergePosition, true).To(ID::Target1, false).Run()->Subscribe([&] { goal.Collect(n); });
class GUIAttractionPlayer {
public:
    using Factory = GUIAttractionPlayerFactory;
    // Picks one of the particle effect's events (the last-particle-finished one by default).
    using EventSelector = std::function<Engine::UI::UiEvent<>&(Engine::UI::UIParticleImage&)>;
    using ModuleID = Modules::Identity::ID;

    // Throws std::logic_error "GUIAttractor prefab is null!", "GUIAttractor parent is null!" or
    // "GUIAttractor runner is null!" when the template, the canvas or the factory is missing.
    GUIAttractionPlayer(Engine::Template<GUIAttraction> prefab, Engine::Camera* camera,
                        ScreenController* screenController, GUIAttractionCanvas* attractorCanvas,
                        GUIAttraction::Factory* attractorFactory);

    // A point, converted from world to screen space through the camera when isInWorldSpace.
    GUIAttractionPlayer& From(const glm::vec3& origin, bool isInWorldSpace);
    GUIAttractionPlayer& To(const glm::vec3& destination, bool isInWorldSpace);
    // A module of an open screen, resolved now when forced or when no point is stored yet, else at
    // the next Run that needs it. A stored point is kept otherwise.
    GUIAttractionPlayer& From(ModuleID originModule, bool forceReplaceModule);
    GUIAttractionPlayer& To(ModuleID destinationModule, bool forceReplaceModule);

    GUIAttractionPlayer& WithSprite(const Engine::Sprite& value);
    GUIAttractionPlayer& WithSettings(std::function<void(Engine::UI::UIParticleImage&)> value);
    GUIAttractionPlayer& WithInject(bool value);
    GUIAttractionPlayer& WithEvent(EventSelector value);
    GUIAttractionPlayer& WithDestroyEvent(EventSelector value);
    GUIAttractionPlayer& OnDestroy(std::function<void()> value);

    // Plays one burst. The observable fires each time the chosen event fires; its registration
    // lasts as long as the effect instance (dropping the handle does not end it, Dispose does).
    // When an end point cannot be found (or the effects' canvas is gone with its scene), nothing
    // plays and the observable fires once at once.
    std::shared_ptr<const Engine::IObservable<Engine::Unit>> Run();

    const glm::vec3& Origin() const { return origin; }
    const glm::vec3& Destination() const { return destination; }
    bool OriginSet() const { return originSet; }
    bool DestinationSet() const { return destinationSet; }

private:
    bool TryGetOrigin();
    bool TryGetDestination();
    Modules::GUIModule* TryGetModule(ModuleID id) const;
    glm::vec3 ToScreen(const glm::vec3& world) const;

    Engine::Camera* camera;
    Engine::Template<GUIAttraction> prefab;
    ScreenController* screenController;
    Engine::Ref<GUIAttractionCanvas> attractorCanvas;
    GUIAttraction::Factory* attractorFactory;

    std::optional<Engine::Sprite> sprite;
    ModuleID destinationModule = ModuleID::NotSet;
    ModuleID originModule = ModuleID::NotSet;
    bool inject = false;
    bool destinationSet = false;
    bool originSet = false;
    bool destinationIsModule = false;
    bool originIsModule = false;
    bool destinationInWorldSpace = false;
    bool originInWorldSpace = false;
    glm::vec3 origin{0.0f};
    glm::vec3 destination{0.0f};
    EventSelector eventSelector;
    EventSelector destroyEventSelector;
    std::function<void(Engine::UI::UIParticleImage&)> settings;
    std::function<void()> onDestroy;
};

// Makes builders for the registry's DeclareAttraction, resolving their collaborators.
class GUIAttractionPlayerFactory {
public:
    explicit GUIAttractionPlayerFactory(Engine::Container* container);
    std::shared_ptr<GUIAttractionPlayer> Create(const Engine::Template<GUIAttraction>& prefab);

private:
    Engine::Container* container;
};

}  // namespace VornExtensions::AutoGUI::Attraction
