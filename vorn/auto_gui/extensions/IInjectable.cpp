// Injection of the components of a freshly instantiated hierarchy.
#include "vorn/auto_gui/extensions/IInjectable.h"

#include <vector>

namespace VornExtensions::AutoGUI::Extensions {

void InjectHierarchy(Engine::Container& container, Engine::GameObject& root) {
    std::vector<Engine::Component*> components = root.GetComponentsInChildren<Engine::Component>(true);
    for (Engine::Component* component : components)
        if (auto* injectable = dynamic_cast<IInjectable*>(component))
            injectable->InjectDependencies(container);
}

}  // namespace VornExtensions::AutoGUI::Extensions
