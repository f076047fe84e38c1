// The shared registry and its materials.
#include "game/templates/TemplateRegistry.h"

#include "game/board/BoardTemplates.h"

namespace Stackfold {

TemplateRegistry& TemplateRegistry::Shared() {
    static TemplateRegistry registry = [] {
        TemplateRegistry made;
        BoardTemplates::RegisterAll(made);
        return made;
    }();
    return registry;
}

void TemplateRegistry::AddMaterial(const std::string& name, Engine::MaterialPtr material) {
    materials[name] = std::move(material);
}

Engine::MaterialPtr TemplateRegistry::GetMaterial(std::string_view name) const {
    const auto it = materials.find(name);
    if (it == materials.end()) throw std::out_of_range("No material named '" + std::string(name) + "'.");
    return it->second;
}

}  // namespace Stackfold
