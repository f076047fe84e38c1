// Sprite names of the configuration mapped onto the icon atlas, case-insensitively.
#include "game/templates/GameSprites.h"

#include <cctype>
#include <string>

#include "engine/render/IconAtlas.h"

namespace Stackfold::GameSprites {

Engine::Sprite Get(std::string_view name) {
    const Engine::IconAtlas& atlas = Engine::IconAtlas::Current();
    if (auto exact = atlas.Find(name)) return *exact;
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (auto folded = atlas.Find(lower)) return *folded;
    // "Goal_Box" and "Goal_Rainbow" are the atlas's own "box" and "rainbow".
    if (lower.rfind("goal_", 0) == 0)
        if (auto bare = atlas.Find(lower.substr(5))) return *bare;
    return atlas.Get(lower);
}

}  // namespace Stackfold::GameSprites
