// End-point resolution and the run of one fly-to-target burst.
#include "vorn/auto_gui/attraction/GUIAttractionPlayer.h"

#include <stdexcept>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "engine/reactive/Disposable.h"
#include "engine/render/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "vorn/auto_gui/attraction/GUIAttractionCanvas.h"
#include "vorn/auto_gui/modules/GUIModule.h"
#include "vorn/auto_gui/screens/ScreenController.h"

namespace VornExtensions::AutoGUI::Attraction {

namespace {

// Builds and plays effects whose particles fly from an origin to a destination, each end given as
// a point or looked up as a module of an open screen. The setters only store values in the player;
// Run turns them into a new effect instance on the effects' canvas, so one player can run many
// times. Once resolved, an end is kept for later runs until a setter replaces it. The instance
// removes itself on the destroy event, while the observable from Run reports the chosen event to
// its subscribers.
Engine::UI::UiEvent<>& LastParticleFinished(Engine::UI::UIParticleImage& particles) {
    return particles.onLastParticleFinished;
}

// Fires once at once and completes: the answer of a run that could not play.
class ImmediateObservable final : public Engine::IObservable<Engine::Unit> {
public:
    [[nodiscard]] Engine::DisposablePtr SubscribeObserver(
        Engine::Observer<Engine::Unit> observer) const override {
        if (observer.OnNext) observer.OnNext(Engine::Unit{});
        if (observer.OnCompleted) observer.OnCompleted();
        return Engine::Disposable::Empty();
    }
};

// Ends a registration only when disposed, never when the handle is dropped.
class ExplicitDisposable final : public Engine::IDisposable {
public:
    // The flag is shared with the listener, so it stays valid whichever of the two goes first;
    // destroying this object leaves it true.
    explicit ExplicitDisposable(std::shared_ptr<bool> active) : active(std::move(active)) {}
    void Dispose() override { *active = false; }

private:
    std::shared_ptr<bool> active;
};

// One event of an effect instance as an observable. Listeners live on the effect's own event, so
// they end with the instance.
class EffectEventObservable final : public Engine::IObservable<Engine::Unit> {
public:
    EffectEventObservable(Engine::Ref<Engine::UI::UIParticleImage> particles,
                          GUIAttractionPlayer::EventSelector selector)
        : particles(std::move(particles)), selector(std::move(selector)) {}

    // Subscribing attaches the listener; Run itself does not. OnCompleted is not forwarded, so an
    // observer gets only OnNext here, once per firing until disposal.
    [[nodiscard]] Engine::DisposablePtr SubscribeObserver(
        Engine::Observer<Engine::Unit> observer) const override {
        auto active = std::make_shared<bool>(true);
        if (!particles) return std::make_shared<ExplicitDisposable>(active);
        // Dispose does not take this listener off the event; it clears the flag, and the listener
        // then does nothing when called.
        selector(*particles).AddListener([active, onNext = std::move(observer.OnNext)] {
            if (*active && onNext) onNext(Engine::Unit{});
        });
        return std::make_shared<ExplicitDisposable>(active);
    }

private:
    Engine::Ref<Engine::UI::UIParticleImage> particles;
    GUIAttractionPlayer::EventSelector selector;
};

}  // namespace

// Only the template, canvas and factory are required. A null camera makes ToScreen pass points
// through, and a null screen controller makes module lookups fail. Both selectors start on the
// same event, so by default the effect is destroyed by the event it reports.
GUIAttractionPlayer::GUIAttractionPlayer(Engine::Template<GUIAttraction> prefabTemplate,
                                         Engine::Camera* camera, ScreenController* screenController,
                                         GUIAttractionCanvas* attractorCanvas,
                                         GUIAttraction::Factory* attractorFactory)
    : camera(camera),
      prefab(std::move(prefabTemplate)),
      screenController(screenController),
      attractorCanvas(attractorCanvas),
      attractorFactory(attractorFactory),
      eventSelector(&LastParticleFinished),
      destroyEventSelector(&LastParticleFinished) {
    if (!prefab) throw std::logic_error("GUIAttractor prefab is null!");
    if (!attractorCanvas) throw std::logic_error("GUIAttractor parent is null!");
    if (!attractorFactory) throw std::logic_error("GUIAttractor runner is null!");
}

glm::vec3 GUIAttractionPlayer::ToScreen(const glm::vec3& world) const {
    // Without a camera there is no projection; the point is taken as it is.
    return camera ? camera->WorldToScreenPoint(world) : world;
}

// Converts at the time of the call, so moving the camera afterwards does not move the stored
// point. It also ends an earlier module choice.
GUIAttractionPlayer& GUIAttractionPlayer::From(const glm::vec3& position, bool isInWorldSpace) {
    origin = isInWorldSpace ? ToScreen(position) : position;
    originSet = true;
    originIsModule = false;
    originInWorldSpace = isInWorldSpace;
    return *this;
}

GUIAttractionPlayer& GUIAttractionPlayer::To(const glm::vec3& position, bool isInWorldSpace) {
    destination = isInWorldSpace ? ToScreen(position) : position;
    destinationSet = true;
    destinationIsModule = false;
    destinationInWorldSpace = isInWorldSpace;
    return *this;
}

// Without force, a point stored earlier wins: after From(p, true), From(id, false) keeps p and Run
// uses it. With force, a failed lookup clears originSet, so Run looks for the module again.
GUIAttractionPlayer& GUIAttractionPlayer::From(ModuleID module, bool forceReplaceModule) {
    originModule = module;
    originIsModule = true;
    if (forceReplaceModule || !originSet) originSet = TryGetOrigin();
    return *this;
}

GUIAttractionPlayer& GUIAttractionPlayer::To(ModuleID module, bool forceReplaceModule) {
    destinationModule = module;
    destinationIsModule = true;
    if (forceReplaceModule || !destinationSet) destinationSet = TryGetDestination();
    return *this;
}

GUIAttractionPlayer& GUIAttractionPlayer::WithSprite(const Engine::Sprite& value) {
    sprite = value;
    return *this;
}

GUIAttractionPlayer& GUIAttractionPlayer::WithSettings(
    std::function<void(Engine::UI::UIParticleImage&)> value) {
    settings = std::move(value);
    return *this;
}

GUIAttractionPlayer& GUIAttractionPlayer::WithInject(bool value) {
    inject = value;
    return *this;
}

GUIAttractionPlayer& GUIAttractionPlayer::WithEvent(EventSelector value) {
    // An empty selector is ignored and the current one stays, because selectors are later called
    // without a check and an empty std::function would throw.
    if (value) eventSelector = std::move(value);
    return *this;
}

GUIAttractionPlayer& GUIAttractionPlayer::WithDestroyEvent(EventSelector value) {
    if (value) destroyEventSelector = std::move(value);
    return *this;
}

GUIAttractionPlayer& GUIAttractionPlayer::OnDestroy(std::function<void()> value) {
    onDestroy = std::move(value);
    return *this;
}

Modules::GUIModule* GUIAttractionPlayer::TryGetModule(ModuleID id) const {
    if (!screenController) return nullptr;
    for (const auto& screen : screenController->OpenedScreens()) {
        Modules::GUIModule* module = screen->GetModule(id);
        if (!module) continue;
        // A screen opened in this frame has not been laid out yet; its module would report the
        // position of an unplaced rectangle, and a resolved end point is kept for later runs.
        Engine::UI::Canvas::ForceUpdateCanvases();
        return module;
    }
    return nullptr;
}

// Without a module this succeeds with the stored point, which is zero if From was never called.
// With one, it overwrites origin with the module's position, so later runs reuse that position and
// do not follow the module.
bool GUIAttractionPlayer::TryGetOrigin() {
    glm::vec3 position = origin;
    if (originIsModule) {
        Modules::GUIModule* module = TryGetModule(originModule);
        if (!module) return false;
        position = module->Position();
    }
    origin = originInWorldSpace ? ToScreen(position) : position;
    return true;
}

bool GUIAttractionPlayer::TryGetDestination() {
    glm::vec3 position = destination;
    if (destinationIsModule) {
        Modules::GUIModule* module = TryGetModule(destinationModule);
        if (!module) return false;
        position = module->Position();
    }
    destination = destinationInWorldSpace ? ToScreen(position) : position;
    return true;
}

// Looks up the ends that are still missing, creates the effect at the origin, wires it and starts
// it. A failed lookup leaves its flag false, so the next Run tries again, for example once the
// screen with the module is open.
std::shared_ptr<const Engine::IObservable<Engine::Unit>> GUIAttractionPlayer::Run() {
    if (!destinationSet) destinationSet = TryGetDestination();
    if (!destinationSet) return std::make_shared<ImmediateObservable>();
    if (!originSet) originSet = TryGetOrigin();
    if (!originSet) return std::make_shared<ImmediateObservable>();

    if (!attractorCanvas) return std::make_shared<ImmediateObservable>();
    Engine::Transform* parent = attractorCanvas->transform();
    // glm takes w first, so this is the identity rotation.
    const glm::quat noRotation(1, 0, 0, 0);
    GUIAttraction* instance = inject ? attractorFactory->Create(prefab, origin, noRotation, parent)
                                     : Engine::Instantiate(prefab, origin, noRotation, parent);
    if (!instance || !instance->particleImage) {
        // A template without a particle effect has nothing to play or to wait for.
        if (instance) Engine::Destroy(instance->gameObject());
        return std::make_shared<ImmediateObservable>();
    }
    Engine::UI::UIParticleImage& particles = *instance->particleImage;

    // Registered before Play, so an event fired during Play already finds it. The listener holds
    // its own copy of onDestroy, so a later OnDestroy call affects only later runs. The Ref check
    // skips a firing that comes after the effect is gone.
    destroyEventSelector(particles).AddListener(
        [effect = Engine::Ref<GUIAttraction>(instance), destroyed = onDestroy] {
            if (!effect) return;
            if (destroyed) destroyed();
            Engine::Destroy(effect->gameObject());
        });
    if (sprite) particles.sprite = *sprite;
    if (instance->target) instance->target->SetPosition(destination);
    // Runs after the sprite and target are set, so it can override the sprite, and before Play, so
    // its values apply from the start of the burst.
    if (settings) settings(particles);
    particles.Play();
    return std::make_shared<EffectEventObservable>(Engine::Ref<Engine::UI::UIParticleImage>(&particles),
                                                   eventSelector);
}

GUIAttractionPlayerFactory::GUIAttractionPlayerFactory(Engine::Container* container) : container(container) {}

std::shared_ptr<GUIAttractionPlayer> GUIAttractionPlayerFactory::Create(
    const Engine::Template<GUIAttraction>& prefab) {
    Engine::Camera* camera = nullptr;
    // The camera binding resolves to the scene's main camera; a UI-only scene may have none.
    if (container->HasBinding<Engine::Camera>()) {
        try {
            camera = container->Resolve<Engine::Camera>();
        } catch (const std::logic_error&) {
            camera = nullptr;
        }
    }
    // If the canvas or factory comes back null, the constructor throws; a null screen controller
    // only rules out module ends.
    return std::make_shared<GUIAttractionPlayer>(prefab, camera, container->TryResolve<ScreenController>(),
                                                 container->TryResolve<GUIAttractionCanvas>(),
                                                 container->TryResolve<GUIAttraction::Factory>());
}

}  // namespace VornExtensions::AutoGUI::Attraction
