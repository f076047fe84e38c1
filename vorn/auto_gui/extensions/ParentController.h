// Named parent objects for what the game and the UI library create at run time ("GUIScreens",
// "Controllers", ...), all under one "---Dynamic Objects" root. A parent that is asked for and does
// not exist (or was destroyed) is created on the spot.
#pragma once

#include <map>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace VornExtensions::AutoGUI::Extensions {

class ParentController {
public:
    // Creates the "---Dynamic Objects" root in the current world.
    ParentController();

    Engine::Transform* operator[](const std::string& name);
    Engine::Transform* MainParent();

private:
    Engine::Ref<Engine::Transform> mainParent;
    std::map<std::string, Engine::Ref<Engine::Transform>> parents;
};

}  // namespace VornExtensions::AutoGUI::Extensions
