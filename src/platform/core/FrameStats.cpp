/*
 * Collects frame timings and turns them into quantiles, a frame rate and a JSON summary. Each
 * added frame goes into two microsecond histograms, the exact maxima and a ring of recent values;
 * quantiles walk the histograms and fall back on the maxima for the last bucket. Drawn and staging
 * frames are tallied separately from these.
 */
#include "platform/core/FrameStats.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

// One bucket for each whole microsecond from 0 to the maximum, hence the extra one.
FrameStats::FrameStats() : work_(MAX_MICROSECONDS + 1, 0), period_(MAX_MICROSECONDS + 1, 0) {}

static std::size_t bucketOf(double seconds) {
    // Rounds down: 0.0123456 s lands in bucket 12345. Negative times go to bucket 0.
    double us = std::floor(seconds * 1e6);
    return static_cast<std::size_t>(std::clamp(us, 0.0, static_cast<double>(FrameStats::MAX_MICROSECONDS)));
}

void FrameStats::add(double workSeconds, double periodSeconds, double budgetSeconds, bool sceneLoad) {
    ++frames_;
    ++work_[bucketOf(workSeconds)];
    ++period_[bucketOf(periodSeconds)];
    workMax_ = std::max(workMax_, workSeconds);
    periodMax_ = std::max(periodMax_, periodSeconds);
    recentWork_[next_] = static_cast<float>(workSeconds);
    recentPeriod_[next_] = static_cast<float>(periodSeconds);
    // After this step `next_` is the oldest slot, which recentWork() relies on as its start.
    next_ = (next_ + 1) % RECENT;
    lastBudget_ = budgetSeconds;
    if (workSeconds > budgetSeconds) {
        ++overBudget_;
        if (!sceneLoad) ++overBudgetOutsideLoads_;
    }
}

double FrameStats::quantile(const std::vector<uint32_t>& h, double q, double maxSeconds) {
    uint64_t total = 0;
    for (uint32_t n : h) total += n;
    if (total == 0) return 0.0;
    // The smallest time that at least q of the frames stay within.
    auto rank = static_cast<uint64_t>(std::ceil(q * static_cast<double>(total)));
    // With q = 0 the rank would be 0 and an empty first bucket would satisfy it. For 5 frames and
    // q = 0.5 the rank is 3.
    rank = std::max<uint64_t>(rank, 1);
    uint64_t seen = 0;
    for (std::size_t us = 0; us < h.size(); ++us) {
        seen += h[us];
        // The last bucket holds everything longer: its frames are as long as the longest.
        if (seen >= rank && us + 1 < h.size())
            return std::min((static_cast<double>(us) + 1.0) / 1000.0, maxSeconds * 1000.0);
    }
    return maxSeconds * 1000.0;
}

void FrameStats::addDrawn(uint32_t copies, double screens) {
    ++drawn_;
    copies_ += copies;
    copiesMax_ = std::max(copiesMax_, copies);
    screens_ += screens;
    screensMax_ = std::max(screensMax_, screens);
}

void FrameStats::addStaging(double workSeconds) {
    ++staging_;
    stagingMax_ = std::max(stagingMax_, workSeconds);
}

double FrameStats::fps() const {
    double sum = 0;
    std::size_t n = 0;
    // Slots not yet filled are zero and are skipped. The result is frames over total time, not a
    // mean of rates: periods of 10 and 30 ms give 2 / 0.04 = 50.
    for (float p : recentPeriod_)
        if (p > 0) {
            sum += p;
            ++n;
        }
    return sum > 0 ? static_cast<double>(n) / sum : 0.0;
}

nlohmann::json FrameStats::json() const {
    auto ms = [](double v) { return std::round(v * 1000.0) / 1000.0; };
    nlohmann::json out = {
        {"frames", frames_},
        {"workMs",
         {{"p50", ms(workMs(0.5))},
          {"p99", ms(workMs(0.99))},
          {"p999", ms(workMs(0.999))},
          {"max", ms(workMax_ * 1000.0)}}},
        {"periodMs", {{"p50", ms(periodMs(0.5))}, {"p99", ms(periodMs(0.99))}, {"max", ms(periodMax_ * 1000.0)}}},
        {"overBudget", overBudget_},
        {"overBudgetOutsideLoads", overBudgetOutsideLoads_}};
    // Left out when nothing was drawn, which also keeps the means from dividing by zero.
    if (drawn_ > 0) {
        const auto n = static_cast<double>(drawn_);
        auto two = [](double v) { return std::round(v * 100.0) / 100.0; };
        out["drawn"] = {{"frames", drawn_},
                        {"copiesPerFrame", {{"mean", two(static_cast<double>(copies_) / n)}, {"max", copiesMax_}}},
                        {"screensPerFrame", {{"mean", two(screens_ / n)}, {"max", two(screensMax_)}}}};
    }
    if (staging_ > 0) out["staging"] = {{"frames", staging_}, {"workMs", {{"max", ms(stagingMax_ * 1000.0)}}}};
    return out;
}

}  // namespace platform
