#pragma once
// A mono sample buffer that sounds are mixed into.
#include <cstddef>
#include <vector>

namespace synth {

/// Mono float samples at `rate` Hz, nominally in [-1, 1]. A looping track is
/// circular: whatever is written past its end lands at its start, so a note
/// still ringing when a music loop ends is heard as the loop begins again.
class Track {
public:
    Track(int rate, std::size_t length, bool loop);

    int rate() const { return rate_; }
    bool loops() const { return loop_; }
    std::size_t size() const { return samples_.size(); }
    double seconds() const { return double(samples_.size()) / rate_; }
    const std::vector<float>& samples() const { return samples_; }

    /// Adds `v` at sample `index`: wraps on a looping track, grows a one-shot one.
    void add(std::size_t index, double v);
    /// Adds `other` (same rate) scaled by `gain`, starting at sample `at`.
    void mix(const Track& other, double gain, std::size_t at = 0);

    /// One-pole low-pass; on a loop the filter runs one lap first so its state
    /// at the start matches the end and the seam stays clean.
    void lowpass(double cutoffHz);
    /// Feedback echo of `delay` samples; on a one-shot track the tail grows.
    void echo(std::size_t delay, double feedback, double wet);
    /// Scales so the peak is at most `peak` and the RMS at most `rms`.
    void normalize(double peak, double rms = 1.0);
    /// Drops a one-shot track's silent end (below `floor` of full scale).
    void trimSilence(double floor = 1e-4);

private:
    int rate_;
    bool loop_;
    std::vector<float> samples_;
};

}  // namespace synth
