// Resolves the sprite names the configuration uses ("Goal_Blue", "Goal_Rainbow", "Goal_Box") to
// sprites of the procedural icon atlas, so goal widgets and effects show the block's own picture.
#pragma once

#include <string_view>

#include "engine/render/Sprite.h"

namespace Stackfold::GameSprites {

// The sprite of that name; the plain white sprite for a name the atlas does not know.
Engine::Sprite Get(std::string_view name);

}  // namespace Stackfold::GameSprites
