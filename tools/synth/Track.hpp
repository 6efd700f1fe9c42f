#pragma once
// A stereo sample buffer that sounds are mixed into.
#include <array>
#include <cstddef>
#include <vector>

namespace synth {

/// Left and right float samples at `rate` Hz, nominally in [-1, 1]. A looping
/// track is circular: whatever is written past its end lands at its start, so
/// a note still ringing when a music loop ends is heard as the loop begins again.
class Track {
public:
    Track(int rate, std::size_t length, bool loop);

    int rate() const { return rate_; }
    bool loops() const { return loop_; }
    std::size_t size() const { return channels_[0].size(); }
    double seconds() const { return double(size()) / rate_; }
    /// 0 left, 1 right.
    const std::vector<float>& channel(int c) const { return channels_[std::size_t(c)]; }

    /// Adds a sample pair at `index`: wraps on a looping track, grows a one-shot one.
    void add(std::size_t index, double left, double right);
    /// Adds `other` (same rate) scaled by `gain`, starting at sample `at`.
    void mix(const Track& other, double gain, std::size_t at = 0);

    /// One-pole low-pass; on a loop the filter runs one lap first so its state
    /// at the start matches the end and the seam stays clean.
    void lowpass(double cutoffHz);
    /// Feedback echo of `delay` samples; on a one-shot track the tail grows.
    /// With `crossed` each repeat comes from the other side, widening the sound.
    void echo(std::size_t delay, double feedback, double wet, bool crossed = false);
    /// Scales every sample by `gain`.
    void scale(double gain);
    /// Largest absolute sample of either side.
    double peak() const;
    /// Drops a one-shot track's silent end (below `floor` of full scale).
    void trimSilence(double floor = 1e-4);

private:
    int rate_;
    bool loop_;
    std::array<std::vector<float>, 2> channels_;
};

/// Left and right gains for a place from -1 (left) to 1 (right): equal power,
/// and 1 on each side in the middle so a centred sound keeps its level.
std::array<double, 2> panGains(double pan);

}  // namespace synth
