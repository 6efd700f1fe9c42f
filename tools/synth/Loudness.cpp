/*
 * Measures how loud a stereo signal sounds. Each side runs through two filters in series, the
 * squared results are added into one power value per frame, and these are averaged over
 * overlapping blocks. Two gating passes then drop the quiet blocks, and the mean of the rest is
 * turned into LUFS. The Track overload only interleaves its channels and hands them on.
 */
#include "Loudness.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace synth {

namespace {

// A second-order filter that remembers its last two inputs and outputs, so samples must arrive in
// order and each signal needs its own instance. The designers below fill b0 to a2 by position.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two K-weighting stages (a high shelf for the head, then a high-pass),
// designed for any rate from the filters' analogue prototypes.
Biquad shelf(int rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20.0), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    // Low frequencies pass at gain 1 and the highest ones at vh, about 1.58.
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad highpass(int rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    // The first three coefficients sum to zero, so a constant offset is filtered out.
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double lufs(double meanSquare) { return -0.691 + 10.0 * std::log10(meanSquare); }

}  // namespace

double integratedLoudness(const float* interleaved, std::size_t frames, int rate) {
    if (frames == 0) return -std::numeric_limits<double>::infinity();
    // K-weighted power per sample, both sides summed.
    std::vector<double> power(frames, 0.0);
    for (std::size_t c = 0; c < 2; ++c) {
        // Fresh filters for each side, so the left channel's history does not leak into the right.
        Biquad a = shelf(rate), b = highpass(rate);
        for (std::size_t i = 0; i < frames; ++i) {
            double y = b.run(a.run(interleaved[2 * i + c]));
            power[i] += y * y;
        }
    }
    // At 48000 Hz a block is 19200 frames and a hop 4800, so neighbouring blocks share three
    // quarters of their frames.
    const auto block = std::size_t(0.4 * rate), hop = std::size_t(0.1 * rate);
    std::vector<double> blocks;
    if (frames < block) {
        double sum = 0;
        for (double p : power) sum += p;
        blocks.push_back(sum / double(frames));
    } else {
        // Running sums make each block's total one subtraction, however much the blocks overlap.
        std::vector<double> prefix(frames + 1, 0.0);
        for (std::size_t i = 0; i < frames; ++i) prefix[i + 1] = prefix[i] + power[i];
        for (std::size_t at = 0; at + block <= frames; at += hop)
            blocks.push_back((prefix[at + block] - prefix[at]) / double(block));
    }
    // Averages the power, not the LUFS values, of the blocks above the gate. Testing z > 0 first
    // keeps zero out of the logarithm; 0.0 means no block passed.
    auto gatedMean = [&](double gate) {
        double sum = 0;
        std::size_t n = 0;
        for (double z : blocks)
            if (z > 0 && lufs(z) > gate) {
                sum += z;
                ++n;
            }
        return n ? sum / double(n) : 0.0;
    };
    const double absolute = gatedMean(-70.0);
    if (absolute <= 0) return -std::numeric_limits<double>::infinity();
    // A first mean of -20 LUFS sets the gate at -30; one of -65 would set it at -75, so max holds
    // it at -70. The loudest block always passes, so the result is above zero.
    const double relative = gatedMean(std::max(-70.0, lufs(absolute) - 10.0));
    return lufs(relative);
}

double integratedLoudness(const Track& track) {
    std::vector<float> both(track.size() * 2);
    for (std::size_t i = 0; i < track.size(); ++i) {
        both[2 * i] = track.channel(0)[i];
        both[2 * i + 1] = track.channel(1)[i];
    }
    return integratedLoudness(both.data(), track.size(), track.rate());
}

}  // namespace synth
