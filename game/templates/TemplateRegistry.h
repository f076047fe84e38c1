// The game's templates and shared materials by name, so that the configuration's names ("BlockPrb",
// "Block_Blue") resolve to builders and materials. The scene's composition fills one registry with
// every template (RegisterGameTemplates) and injects it into whoever instantiates by name.
#pragma once

#include <any>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/TypeName.h"
#include "engine/core/World.h"
#include "engine/render/scene/Material.h"

namespace Stackfold {

class TemplateRegistry {
public:
    // Adds a template under its own name, or replaces the one of that name.
    template <class T>
    void Add(Engine::Template<T> templ);
    bool Has(std::string_view name) const { return templates.find(std::string(name)) != templates.end(); }
    // The template of that name; std::out_of_range when there is none or it builds another type.
    template <class T>
    const Engine::Template<T>& Get(std::string_view name) const;

    void AddMaterial(const std::string& name, Engine::MaterialPtr material);
    // The shared material of that name; std::out_of_range when there is none.
    Engine::MaterialPtr GetMaterial(std::string_view name) const;

private:
    std::map<std::string, std::any, std::less<>> templates;
    std::map<std::string, Engine::MaterialPtr, std::less<>> materials;
};

template <class T>
void TemplateRegistry::Add(Engine::Template<T> templ) {
    std::string name = templ.name;
    templates[name] = std::move(templ);
}

template <class T>
const Engine::Template<T>& TemplateRegistry::Get(std::string_view name) const {
    const auto it = templates.find(name);
    if (it == templates.end()) throw std::out_of_range("No template named '" + std::string(name) + "'.");
    const auto* templ = std::any_cast<Engine::Template<T>>(&it->second);
    if (!templ)
        throw std::out_of_range("The template '" + std::string(name) + "' does not build a " +
                                Engine::TypeName<T>() + ".");
    return *templ;
}

}  // namespace Stackfold
