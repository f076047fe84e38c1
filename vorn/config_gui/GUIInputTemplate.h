// An editor template: the builder of a live editor with its controls, and a prototype instance
// (in no scene) that answers for the template before any editor exists: which type it edits, and
// writing and reading value files. GUIConfigSO.ExtensionTypes lists these.
#pragma once

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "vorn/config_gui/GUIInputConfig.h"

namespace VornExtensions::ConfigGUI {

struct GUIInputTemplate {
    std::shared_ptr<GUIInputConfig> prototype;
    Engine::Template<GUIInputConfig> prefab;

    const std::string& name() const { return prefab.name; }
    GUIInputConfig* operator->() const { return prototype.get(); }
};

}  // namespace VornExtensions::ConfigGUI
