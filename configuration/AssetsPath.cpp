// One rule for the assets folder: the engine's, so that an override set there holds here too.
#include "configuration/AssetsPath.h"

#include "engine/core/Application.h"

namespace Stackfold {

std::filesystem::path AssetsPath() {
    return Engine::Application::AssetsPath();
}

}  // namespace Stackfold
