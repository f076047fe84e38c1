// `stackfold-levels show`: builds the real game scene offscreen with one level, lets it settle and
// writes the frame as a PNG, so a designer reviews a board without playing it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Stackfold::Tools {

struct ThumbnailRequest {
    // The progress number the game starts at (its level, tutorial step and boosters).
    int progressLevel = 1;
    // A level file shown instead of the configured level of that number.
    std::optional<std::filesystem::path> levelFile;
    std::filesystem::path png;
    int width = 540;
    int height = 960;
};

// 0 when the PNG is written; otherwise 1 with the reason in error.
int WriteThumbnail(const ThumbnailRequest& request, std::string& error);

}  // namespace Stackfold::Tools
