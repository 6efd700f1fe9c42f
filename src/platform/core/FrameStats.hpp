#pragma once
// The frame figures of a run: how long each frame's own work took (input,
// update, drawing; not the pacer's wait) and how far apart frames began.
// Kept as histograms of whole microseconds, so a run of any length records
// every frame without allocating.
#include <array>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class FrameStats {
public:
    /// Times above this land in the last bucket (their exact maximum is kept).
    static constexpr int MAX_MICROSECONDS = 100000;

    FrameStats();
    /// One frame: its work and period in seconds, the budget it had (one
    /// period at the frame-rate target), and whether a scene came in during it.
    void add(double workSeconds, double periodSeconds, double budgetSeconds, bool sceneLoad);

    uint64_t frames() const { return frames_; }
    uint64_t overBudget() const { return overBudget_; }
    uint64_t overBudgetOutsideLoads() const { return overBudgetOutsideLoads_; }
    /// Quantile `q` (0..1) of the work or period times, in milliseconds.
    double workMs(double q) const { return quantile(work_, q, workMax_); }
    double periodMs(double q) const { return quantile(period_, q, periodMax_); }

    /// A drawn frame: the pictures it copied and the screens of pixels its
    /// copies and fills wrote (1.0: the view's area once).
    void addDrawn(uint32_t copies, double screens);

    /// A frame that staged part of a scene ahead (or asked for its sprites): its work in seconds.
    void addStaging(double workSeconds);
    uint64_t stagingFrames() const { return staging_; }
    double stagingMaxMs() const { return stagingMax_ * 1000.0; }

    /// {"frames", "workMs": {p50, p99, p999, max}, "periodMs": {p50, p99, max},
    ///  "overBudget", "overBudgetOutsideLoads"}, and when frames were drawn
    ///  "drawn": {"frames", "copiesPerFrame": {mean, max}, "screensPerFrame": {mean, max}},
    ///  and when scenes were staged ahead "staging": {"frames", "workMs": {"max"}}
    nlohmann::json json() const;

    /// The last frames' work times in seconds, oldest first, for a graph.
    static constexpr std::size_t RECENT = 240;
    float recentWork(std::size_t i) const { return recentWork_[(next_ + i) % RECENT]; }
    double lastBudget() const { return lastBudget_; }
    /// Frames a second over the last RECENT frames.
    double fps() const;

private:
    static double quantile(const std::vector<uint32_t>& h, double q, double maxSeconds);
    std::vector<uint32_t> work_, period_;
    double workMax_ = 0, periodMax_ = 0;
    uint64_t frames_ = 0, overBudget_ = 0, overBudgetOutsideLoads_ = 0;
    std::array<float, RECENT> recentWork_{}, recentPeriod_{};
    std::size_t next_ = 0;
    double lastBudget_ = 0;
    uint64_t drawn_ = 0, copies_ = 0;
    uint32_t copiesMax_ = 0;
    double screens_ = 0, screensMax_ = 0;
    uint64_t staging_ = 0;
    double stagingMax_ = 0;
};

}  // namespace platform
