/*
 * Stores the samples that tones are added to and processes them as a whole. Writes by index go
 * through add, which wraps or grows the buffer, and mix is built on it. The filter, echo and level
 * passes rework the entire buffer, so they belong after the sounds are in. A looping track keeps
 * its length throughout, while a one-shot track may grow or be cut.
 */
#include "Track.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

Track::Track(int rate, std::size_t length, bool loop) : rate_(rate), loop_(loop), samples_(length, 0.0f) {}

void Track::add(std::size_t index, double v) {
    if (loop_) {
        // An empty loop has nowhere to wrap to, and the modulo below would divide by zero.
        if (samples_.empty()) return;
        index %= samples_.size();
    } else if (index >= samples_.size()) {
        samples_.resize(index + 1, 0.0f);
    }
    samples_[index] += float(v);
}

void Track::mix(const Track& other, double gain, std::size_t at) {
    for (std::size_t i = 0; i < other.size(); ++i) add(at + i, other.samples_[i] * gain);
}

void Track::lowpass(double cutoffHz) {
    double a = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / rate_);
    double state = 0.0;
    if (loop_)
        for (float s : samples_) state += a * (s - state);
    for (float& s : samples_) {
        state += a * (s - state);
        s = float(state);
    }
}

void Track::echo(std::size_t delay, double feedback, double wet) {
    if (delay == 0 || samples_.empty()) return;
    if (!loop_) {
        // Room for the repeats to die away below a thousandth.
        std::size_t repeats = feedback > 0 ? std::size_t(std::ceil(std::log(1e-3) / std::log(feedback))) : 1;
        // With a feedback of 0.5 this makes room for 10 repeats, since 0.5 to the 10th is just
        // under 0.001.
        samples_.resize(samples_.size() + delay * repeats, 0.0f);
    }
    std::size_t n = samples_.size();
    std::vector<float> dry = samples_;
    std::vector<float> line(n, 0.0f);  // the delay line's output, fed back into itself
    // A loop needs the line to be periodic too: a few laps let it settle.
    int laps = loop_ ? 4 : 1;
    // On the first lap, reads that wrap to the end of the line still find zeros; later laps find
    // what the lap before left there.
    for (int lap = 0; lap < laps; ++lap)
        for (std::size_t i = 0; i < n; ++i) {
            float in = 0.0f;
            if (i >= delay) in = dry[i - delay] + float(feedback) * line[i - delay];
            else if (loop_) in = dry[i + n - delay] + float(feedback) * line[i + n - delay];
            line[i] = in;
        }
    for (std::size_t i = 0; i < n; ++i) samples_[i] = dry[i] + float(wet) * line[i];
}

void Track::normalize(double peak, double rms) {
    double top = 0.0, power = 0.0;
    for (float s : samples_) {
        top = std::max(top, double(std::fabs(s)));
        power += double(s) * s;
    }
    // Silent and empty tracks stop here, ahead of the divisions by top and level.
    if (top == 0.0) return;
    double level = std::sqrt(power / double(samples_.size()));
    // The smaller gain keeps both limits: ratios of 1.8 for the peak and 1.2 for the RMS give 1.2.
    // A quiet track is raised, not just a loud one lowered.
    double gain = std::min(peak / top, rms / level);
    for (float& s : samples_) s = float(s * gain);
}

void Track::trimSilence(double floor) {
    if (loop_) return;
    // The reverse iterator's base is the sample after the last loud one; if there is none, it is
    // the start and the track ends up empty.
    auto last = std::find_if(samples_.rbegin(), samples_.rend(), [floor](float s) { return std::fabs(s) > floor; });
    samples_.erase(last.base(), samples_.end());
}

}  // namespace synth
