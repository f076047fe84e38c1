// Lazily created named parents.
#include "vorn/auto_gui/extensions/ParentController.h"

#include "engine/core/World.h"

namespace VornExtensions::AutoGUI::Extensions {

namespace {
constexpr const char* MainParentName = "---Dynamic Objects";
}

ParentController::ParentController() {
    MainParent();
}

Engine::Transform* ParentController::MainParent() {
    // The root may have gone with its scene; a fresh one keeps later parents valid.
    if (!mainParent) mainParent = Engine::World::Current().CreateGameObject(MainParentName)->transform();
    return mainParent.Get();
}

Engine::Transform* ParentController::operator[](const std::string& name) {
    auto found = parents.find(name);
    if (found != parents.end()) {
        if (found->second) return found->second.Get();
        parents.erase(found);
    }
    Engine::Transform* parent = Engine::World::Current().CreateGameObject(name, MainParent())->transform();
    parents.emplace(name, parent);
    return parent;
}

}  // namespace VornExtensions::AutoGUI::Extensions
