// The icon atlas and its smaller levels as a build drew them, kept in a cache file: drawing them
// takes some 20 ms of a core at every start, reading them back about one. A file is read back only
// by the build that wrote it (its identity is in the file) and only when it is whole.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"

namespace Engine::IconAtlasCache {

struct Pictures {
    Image atlas;
    std::vector<std::vector<unsigned char>> smaller;  // each level half the one above, down to 1 x 1
};

std::filesystem::path FileIn(const std::filesystem::path& folder);

// Nothing when the file is missing, of another build, of other sizes than `width` x `height`, or
// cut short or too long.
std::optional<Pictures> Read(const std::filesystem::path& file, std::string_view build, int width,
                             int height);

// Replaces the file whole; a failure leaves no file and is not an error (the atlas is drawn again).
void Write(const std::filesystem::path& file, std::string_view build, const Pictures& pictures);

}  // namespace Engine::IconAtlasCache
