// Builds one booster button of the gameplay screen with its BoosterButtonModule: the face in an
// active and an inactive look, the price, free-use and owned-count labels, the lock with its
// unlock level, the bobbing hint arrow above it, and the bubble that answers a press the player
// cannot pay for.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "vorn/auto_gui/ID.h"
#include "vorn/auto_gui/modules/BoosterButtonModule.h"

namespace Stackfold {

struct BoosterButtonBuilder {
    struct Options {
        VornExtensions::AutoGUI::Modules::Identity::ID id =
            VornExtensions::AutoGUI::Modules::Identity::ID::Booster1;
        std::string icon;                         // the booster's picture in the icon atlas
        float size = 210;                         // the side of the square face
        Engine::GameObject* helpPanel = nullptr;  // shown while the booster asks for it, if any
    };

    // The button (hidden until a booster binds to it) laid out in `parent`.
    static VornExtensions::AutoGUI::Modules::BoosterButtonModule* Build(Engine::Transform* parent,
                                                                        const Options& options);
};

}  // namespace Stackfold
