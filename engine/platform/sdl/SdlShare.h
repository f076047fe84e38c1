// Sharing on desktop: the text goes to the clipboard and into the one file "shared.txt" in the data
// folder, which each share replaces; its path is returned and printed. SdlPlatform installs it as
// the Share back end.
#pragma once

#include <string>

#include "engine/platform/Share.h"

namespace Engine {

class SdlShare final : public IShareBackend {
public:
    static constexpr const char* FileName = "shared.txt";

    explicit SdlShare(std::string dataPath) : dataPath_(std::move(dataPath)) {}
    ShareResult ShareText(const std::string& text) override;

private:
    std::string dataPath_;
};

}  // namespace Engine
