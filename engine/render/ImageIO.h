// Writes images as PNG files (screenshots, test output, the icon atlas for inspection).
#pragma once

#include <string>

#include "engine/render/Image.h"

namespace Engine {

// Returns an empty string on success, else what went wrong.
std::string WritePng(const std::string& path, const Image& image);

}  // namespace Engine
