/*
 * Holds a stereo sound as two float buffers and works on them in place. Sounds come in through
 * add, which decides whether a position past the end wraps or lengthens the buffer, and mix passes
 * its samples through it. The filter and the echo treat a loop as a circle, with extra laps so its
 * end leads into its start. They act on what is already mixed, so they belong after the mixing.
 */
#include "Track.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

Track::Track(int rate, std::size_t length, bool loop)
    : rate_(rate), loop_(loop), channels_{std::vector<float>(length, 0.0f), std::vector<float>(length, 0.0f)} {}

void Track::add(std::size_t index, double left, double right) {
    if (loop_) {
        // An empty loop has nowhere to wrap to, and the modulo below would divide by zero.
        if (size() == 0) return;
        index %= size();
    } else if (index >= size()) {
        for (auto& c : channels_) c.resize(index + 1, 0.0f);
    }
    channels_[0][index] += float(left);
    channels_[1][index] += float(right);
}

void Track::mix(const Track& other, double gain, std::size_t at) {
    for (std::size_t i = 0; i < other.size(); ++i)
        add(at + i, other.channels_[0][i] * gain, other.channels_[1][i] * gain);
}

void Track::lowpass(double cutoffHz) {
    // At a cutoff of 7000 Hz and a rate of 44100 this is about 0.63, the share of the way the
    // state moves towards each new sample.
    double a = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / rate_);
    for (auto& samples : channels_) {
        double state = 0.0;
        if (loop_)
            for (float s : samples) state += a * (s - state);
        for (float& s : samples) {
            state += a * (s - state);
            s = float(state);
        }
    }
}

void Track::echo(std::size_t delay, double feedback, double wet, bool crossed) {
    if (delay == 0 || size() == 0) return;
    if (!loop_) {
        // Room for the repeats to die away below a thousandth.
        std::size_t repeats = feedback > 0 ? std::size_t(std::ceil(std::log(1e-3) / std::log(feedback))) : 1;
        for (auto& c : channels_) c.resize(size() + delay * repeats, 0.0f);
    }
    const std::size_t n = size();
    const auto dry = channels_;
    std::array<std::vector<float>, 2> line{std::vector<float>(n, 0.0f), std::vector<float>(n, 0.0f)};
    // A loop needs the line to be periodic too: a few laps let it settle.
    const int laps = loop_ ? 4 : 1;
    for (int lap = 0; lap < laps; ++lap)
        for (std::size_t i = 0; i < n; ++i) {
            if (i < delay && !loop_) continue;
            // On a loop of 100 samples with a delay of 30, sample 10 reads sample 80, which the
            // lap before filled in.
            const std::size_t from = i >= delay ? i - delay : i + n - delay;
            for (std::size_t c = 0; c < 2; ++c) {
                const std::size_t back = crossed ? 1 - c : c;
                line[c][i] = dry[back][from] + float(feedback) * line[back][from];
            }
        }
    for (std::size_t c = 0; c < 2; ++c)
        for (std::size_t i = 0; i < n; ++i) channels_[c][i] = dry[c][i] + float(wet) * line[c][i];
}

void Track::scale(double gain) {
    for (auto& c : channels_)
        for (float& s : c) s = float(s * gain);
}

double Track::peak() const {
    double top = 0.0;
    for (const auto& c : channels_)
        for (float s : c) top = std::max(top, double(std::fabs(s)));
    return top;
}

void Track::trimSilence(double floor) {
    if (loop_) return;
    std::size_t keep = 0;
    for (const auto& c : channels_) {
        auto last = std::find_if(c.rbegin(), c.rend(), [floor](float s) { return std::fabs(s) > floor; });
        // The distance to rend is the index of the last loud sample plus one, or 0 if there is
        // none; the side that rings longer sets the length.
        keep = std::max(keep, std::size_t(c.rend() - last));
    }
    for (auto& c : channels_) c.resize(keep);
}

std::array<double, 2> panGains(double pan) {
    const double p = std::clamp(pan, -1.0, 1.0);
    // At pan 0.5 the gains are about 0.54 and 1.31, whose squares add up to 2 just as 1 and 1 do
    // in the middle.
    const double angle = (p + 1.0) * std::numbers::pi / 4.0;
    return {std::cos(angle) * std::numbers::sqrt2, std::sin(angle) * std::numbers::sqrt2};
}

}  // namespace synth
