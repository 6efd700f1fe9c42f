#pragma once
#include <algorithm>
#include <cstdint>

namespace platform {

/// Frame delta, game clock and time scale. The time scale is global and
/// outlives scene loads; schedules, tweens and physics run on game time.
class FrameClock {
public:
    static constexpr float FIXED_STEP_SECONDS = 0.02f;
    static constexpr double MAX_DELTA_SECONDS = 1.0 / 3.0;

    /// Game seconds this frame: real frame time, clamped, times the time scale.
    float delta() const { return delta_; }
    /// Real seconds this frame, clamped, not scaled.
    float unscaledDelta() const { return unscaled_; }
    /// Sum of every delta since the app started.
    double clock() const { return clock_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = std::max(0.f, s); }
    /// Frames per second the game asked for; 0 until it asks.
    int targetFps() const { return targetFps_; }
    void setTargetFps(int fps) { targetFps_ = fps; }
    /// What the app loop sleeps to keep to: the target, else DEFAULT_FPS.
    int pacedFps() const { return targetFps_ > 0 ? targetFps_ : DEFAULT_FPS; }
    static constexpr int DEFAULT_FPS = 60;
    /// Frames begun since the app started; the first frame is 1.
    uint64_t frameCount() const { return frames_; }

    /// Engine: begins a frame of `realSeconds`.
    void advance(double realSeconds) {
        double clamped = std::clamp(realSeconds, 0.0, MAX_DELTA_SECONDS);
        unscaled_ = static_cast<float>(clamped);
        double scaled = clamped * timeScale_;
        delta_ = static_cast<float>(scaled);
        clock_ += scaled;
        ++frames_;
    }

private:
    float delta_ = 0.f;
    float unscaled_ = 0.f;
    double clock_ = 0.0;
    float timeScale_ = 1.f;
    int targetFps_ = 0;
    uint64_t frames_ = 0;
};

}  // namespace platform
