// The window-less platform.
#include "engine/platform/headless/NullPlatform.h"

#include <cmath>
#include <filesystem>

namespace Engine {

// Answers platform queries from a config and an event queue that the caller fills, so no real
// window or clock is involved. Inject and Resize append to pending_ and PollEvent drains it oldest
// first.
NullPlatform::NullPlatform(NullPlatformConfig config) : config_(std::move(config)) {
    dataPath_ = config_.dataPath.empty()
                    ? (std::filesystem::temp_directory_path() / "stackfold-headless").string()
                    : config_.dataPath;
    while (dataPath_.size() > 1 && dataPath_.back() == '/') dataPath_.pop_back();
}

void NullPlatform::Resize(glm::ivec2 windowSize) {
    // The new size is stored first because DrawableSize reads it for the event.
    config_.size = windowSize;
    Inject(WindowResizedEvent{windowSize, DrawableSize()});
}

bool NullPlatform::PollEvent(PlatformEvent& out) {
    if (pending_.empty()) return false;
    out = std::move(pending_.front());
    pending_.pop_front();
    return true;
}

bool NullPlatform::WaitForEvent(int) {
    // The timeout is ignored, so an empty queue gives false at once.
    return !pending_.empty();
}

glm::ivec2 NullPlatform::DrawableSize() const {
    // Rounds to nearest: 135 at scale 1.5 is 202.5 and becomes 203.
    return {static_cast<int>(std::lround(config_.size.x * config_.pixelScale)),
            static_cast<int>(std::lround(config_.size.y * config_.pixelScale))};
}

PixelRect NullPlatform::SafeArea() const {
    if (config_.safeArea.width > 0.0f && config_.safeArea.height > 0.0f) return config_.safeArea;
    const glm::ivec2 size = DrawableSize();
    return {0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)};
}

}  // namespace Engine
