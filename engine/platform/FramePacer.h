// Paces the desktop loop to a target frame rate by sleeping out the rest of each frame.
// Used by the game loop when vsync is off; a target of 0 means run unpaced.
#pragma once

#include <chrono>
#include <thread>

namespace Engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(int targetFps = 60) { SetTargetFps(targetFps); }

    void SetTargetFps(int fps) {
        targetFps_ = fps > 0 ? fps : 0;
        period_ =
            targetFps_ > 0
                ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFps_))
                : Clock::duration::zero();
    }
    int TargetFps() const { return targetFps_; }

    // Sleeps until one period after the previous call. A frame that ran late starts the next period
    // from now, so a slow frame does not make the following ones hurry.
    void WaitForNextFrame() {
        const auto now = Clock::now();
        if (period_ == Clock::duration::zero()) {
            last_ = now;
            return;
        }
        const auto due = last_ + period_;
        if (last_.time_since_epoch().count() != 0 && now < due) {
            std::this_thread::sleep_until(due);
            last_ = due;
        } else {
            last_ = now;
        }
    }

    // After sleeping on the event queue, the next frame's period starts fresh.
    void Reset() { last_ = Clock::time_point{}; }

private:
    int targetFps_ = 60;
    Clock::duration period_{};
    Clock::time_point last_{};
};

}  // namespace Engine
