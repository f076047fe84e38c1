// The command-line tools in apps/ read the glyph atlases (and the thumbnail its icon atlas and
// programs) from the game's own cache folder, and fill it when it is empty, instead of building them
// in every process: for a short bot run or a level check that was most of its CPU.
#pragma once

#include <filesystem>

#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Font.h"

namespace Stackfold::Tools {

inline std::filesystem::path GameCacheFolder() {
    return Engine::SdlPlatform::CacheFolderFor(Engine::PlatformConfig{});
}

// Call before anything lays out text.
inline void UseGameCache() {
    Engine::FontLibrary::SetCacheFolder(GameCacheFolder());
}

}  // namespace Stackfold::Tools
