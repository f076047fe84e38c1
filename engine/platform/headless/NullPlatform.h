// A platform without a window for tests and bots: events are injected by the test, time is whatever
// the test says, and nothing sleeps. Services answer with configurable values.
#pragma once

#include <deque>
#include <string>
#include <utility>

#include "engine/platform/Platform.h"

namespace Engine {

struct NullPlatformConfig {
    glm::ivec2 size{540, 960};
    float pixelScale = 1.0f;
    std::string dataPath;  // empty: <temp>/stackfold-headless
    int refreshRate = 60;
    std::string deviceModel = "Headless";
    PixelRect safeArea{};        // zero size: the whole drawable
    bool presentsParts = false;  // PresentPart shows a part, as a window system with partial updates does
};

class NullPlatform final : public IPlatform {
public:
    explicit NullPlatform(NullPlatformConfig config = {});

    void Inject(PlatformEvent event) { pending_.push_back(std::move(event)); }
    // Resizes and queues the matching WindowResizedEvent.
    void Resize(glm::ivec2 windowSize);
    // As a window system does when a covered window is uncovered.
    void Expose() { exposed_ = true; }
    void SetTime(double seconds) { time_ = seconds; }
    void AdvanceTime(double seconds) { time_ += seconds; }
    int SwapCount() const { return swaps_; }
    int PartCount() const { return parts_; }
    const PixelRect& LastPart() const { return lastPart_; }
    bool TextInputActive() const { return textInput_; }
    std::size_t PendingEvents() const { return pending_.size(); }

    bool PollEvent(PlatformEvent& out) override;
    bool TakeExposed() override { return std::exchange(exposed_, false); }
    bool WaitForEvent(int timeoutMs) override;  // never sleeps
    void SwapBuffers() override { ++swaps_; }
    bool PresentPart(const PixelRect& part) override {
        if (!config_.presentsParts) return false;
        ++parts_;
        lastPart_ = part;
        return true;
    }

    glm::ivec2 WindowSize() const override { return config_.size; }
    glm::ivec2 DrawableSize() const override;
    GraphicsApi Graphics() const override { return GraphicsApi::None; }
    bool IsHeadless() const override { return true; }
    std::string PersistentDataPath() const override { return dataPath_; }
    int DisplayRefreshRate() const override { return config_.refreshRate; }
    PixelRect SafeArea() const override;
    std::string DeviceModel() const override { return config_.deviceModel; }
    void StartTextInput() override { textInput_ = true; }
    void StopTextInput() override { textInput_ = false; }
    double TimeSeconds() const override { return time_; }

private:
    NullPlatformConfig config_;
    std::string dataPath_;
    std::deque<PlatformEvent> pending_;
    double time_ = 0.0;
    int swaps_ = 0;
    int parts_ = 0;
    PixelRect lastPart_;
    bool textInput_ = false;
    bool exposed_ = false;
};

}  // namespace Engine
