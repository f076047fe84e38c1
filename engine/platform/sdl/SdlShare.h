// Sharing on desktop: the text goes to the clipboard and into a file in the data folder, whose path
// is returned and printed. SdlPlatform installs it as the Share back end.
#pragma once

#include <string>

#include "engine/platform/Share.h"

namespace Engine {

class SdlShare final : public IShareBackend {
public:
    explicit SdlShare(std::string dataPath) : dataPath_(std::move(dataPath)) {}
    ShareResult ShareText(const std::string& text) override;

private:
    std::string dataPath_;
};

}  // namespace Engine
