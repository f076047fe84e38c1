// The registry's materials.
#include "game/templates/TemplateRegistry.h"

namespace Stackfold {

// Keeps materials in a map by name, where adding a name again replaces its material and looking up
// an unknown name throws.
void TemplateRegistry::AddMaterial(const std::string& name, Engine::MaterialPtr material) {
    materials[name] = std::move(material);
}

Engine::MaterialPtr TemplateRegistry::GetMaterial(std::string_view name) const {
    const auto it = materials.find(name);
    if (it == materials.end()) throw std::out_of_range("No material named '" + std::string(name) + "'.");
    return it->second;
}

}  // namespace Stackfold
