#pragma once
// Watching a replay: how many of its frames each shown frame runs (pause,
// 1x to 8x, the next stage, a seek), the keys and pad buttons that say so,
// and the "REPLAY" strip with its time bar. The loop runs the frames.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/input/Controllers.hpp"
#include "platform/input/Replay.hpp"
#include "platform/widgets/Overlay.hpp"

union SDL_Event;

namespace platform {

class ReplayWatch final : public OverlaySource {
public:
    static constexpr int MAX_SPEED = 8;
    /// Real time spent re-running between two frames shown in a window while
    /// seeking: the bar moves four times a second, and the frames drawn in
    /// between (each new scene's sprites drawn first) cost a few percent of
    /// the seek, however fast the machine.
    static constexpr double SEEK_SECONDS_A_SHOWN_FRAME = 0.25;

    /// How it is shown, and a take-over waiting for a seek to land: kept when
    /// a seek back starts the re-run again.
    struct Pace {
        int speed = 1;
        bool paused = false;
        bool takeOver = false;
    };
    /// `seekTo`: a frame to run to at once (a seek back re-runs from the start to it).
    ReplayWatch(const Replay& replay, uint64_t seekTo, Pace pace);

    /// A key, button or click: Space/P (pad A) pause, Right/Left (pad shoulders)
    /// faster/slower, N (pad X) the next stage, 0-9 a tenth of the run, a click on
    /// the bar anywhere on it, T (pad Y) take over, Esc (pad Back) stop.
    /// `barX`: where a click landed across the bar, 0 to 1, when it did.
    void handle(const SDL_Event& e, std::optional<float> barX);

    /// After `played` frames: how many to run before the next shown frame,
    /// given `realSeconds` since the last one. Seeking: all up to the frame
    /// sought; next stage: all until a scene comes (the loop may stop sooner).
    uint64_t framesToRun(uint64_t played, double realSeconds);
    /// Seeking or skipping to the next stage: frames run as fast as they go.
    bool hurrying() const { return seekTo_ || nextStage_; }
    /// A seek asked for: until the first framesToRun after it landed.
    bool seeking() const { return seekTo_.has_value(); }
    /// The frame that seek runs to.
    uint64_t seekTarget() const { return seekTo_.value_or(0); }
    /// A scene came in at frame `played`: a skip to the next stage ends there.
    void sceneCame() { nextStage_ = false; }
    /// A seek behind `played`: the run has to start again, to reach this frame.
    std::optional<uint64_t> restartAt(uint64_t played) const;

    bool quit() const { return quit_; }
    Pace pace() const { return {speed_, paused_, takeOver_}; }
    /// The player asked to fly from here on: from where a seek lands, when one is under way.
    bool takeOver() const { return takeOver_ && !seekTo_; }
    /// The frames run so far, for the strip.
    void setPlayed(uint64_t played) { played_ = played; }

    /// The strip: "REPLAY", the speed or pause, the time, and the bar.
    std::optional<OverlayContent> overlay() const override;
    void closeOverlay() override {}

private:
    void seekTo(double fraction);
    const Replay& replay_;
    Controllers pads_;
    uint64_t played_ = 0;
    std::optional<uint64_t> seekTo_;
    int speed_ = 1;
    bool paused_ = false, nextStage_ = false, quit_ = false, takeOver_ = false;
    double owed_ = 0.0;    // real seconds not yet played
    double length_ = 0.0;  // real seconds the whole replay lasts
};

}  // namespace platform
