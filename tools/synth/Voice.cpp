/*
 * Computes one tone sample by sample and adds it to a track. For each sample addTone works out the
 * pitch from glide and vibrato, reads the wave at the current phase, then moves the phase on by
 * the pitch's share of the sample rate. The value passes through the filters, the envelope and the
 * pan gains before it reaches the track. Phase, noise and filter state carry over from sample to
 * sample, so the samples must be made in order.
 */
#include "Voice.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace synth {

// The release starts from the level reached at the gate, so a note let go during its attack or
// decay does not jump. With the default envelope and a gate of 0.1 s, the level is about 0.70 at
// the gate and a quarter of that halfway through the release. The comparisons also keep a zero
// attack, decay or release from being divided by.
double Envelope::level(double t, double gate) const {
    auto held = [this](double u) {
        if (u < attack) return u / attack;
        if (u < attack + decay) {
            double x = 1.0 - (u - attack) / decay;
            return sustain + (1.0 - sustain) * x * x;
        }
        return sustain;
    };
    if (t < 0.0) return 0.0;
    if (t < gate) return held(t);
    if (release <= 0.0 || t >= gate + release) return 0.0;
    double x = 1.0 - (t - gate) / release;
    return held(gate) * x * x;
}

// Rounds off the jumps of a naive square so high notes do not alias into a
// harsh buzz (polyBLEP).
static double blep(double phase, double step) {
    // Just after the jump the correction climbs from -1 to 0, and just before it from 0 to 1, so
    // the wave passes through the middle. The two stretches stay apart as long as the step is at
    // most 0.5.
    if (phase < step) {
        double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

static double square(double phase, double duty, double step) {
    double v = phase < duty ? 1.0 : -1.0;
    v += blep(phase, step);
    // The shifted phase is 0 where the wave falls: with a duty of 0.25, a phase of 0.25 gives 0.
    v -= blep(std::fmod(phase + 1.0 - duty, 1.0), step);
    // A narrow pulse sits off centre; left there, every note would start with a thump.
    return v - (2.0 * duty - 1.0);
}

static double triangle(double phase) { return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase; }

namespace {

struct Noise {
    std::uint32_t state;
    double next() {
        // Shifts and exclusive-ors keep a state of zero at zero for good, so the constants added
        // to the seeds let seed 0 work too.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return double(state) / 2147483648.0 - 1.0;
    }
};

struct OnePole {
    double a = 1.0, state = 0.0;
    OnePole(double hz, int rate) {
        // Without a cutoff the share stays 1 and the input passes unchanged.
        if (hz > 0.0) a = 1.0 - std::exp(-2.0 * std::numbers::pi * hz / rate);
    }
    double low(double x) { return state += a * (x - state); }
};

}  // namespace

void addTone(Track& out, double atSeconds, const Tone& tone) {
    const int rate = out.rate();
    const double total = tone.seconds + tone.env.release;
    const auto count = std::size_t(total * rate);
    const auto start = std::size_t(std::llround(std::max(0.0, atSeconds) * rate));
    const double toHz = tone.toHz > 0.0 ? tone.toHz : tone.fromHz;
    const double glide = std::log(toHz / tone.fromHz);

    // Noise with width has a second source for the right side, blended in so
    // the sides differ as much as asked while each keeps its level.
    const bool wide = tone.wave == Wave::Noise && tone.width > 0.0;
    const double w = std::clamp(tone.width, 0.0, 1.0);
    // Independent noises add by power, so an even mix at width 0.5 needs a factor of about 1.41 to
    // keep its level.
    const double blend = 1.0 / std::sqrt((1.0 - w) * (1.0 - w) + w * w);
    Noise noise[2] = {{tone.seed * 2654435761u + 1u}, {tone.seed * 2246822519u + 7u}};
    double held[2] = {noise[0].next(), noise[1].next()};
    OnePole low[2] = {{tone.lowpassHz, rate}, {tone.lowpassHz, rate}};
    OnePole high[2] = {{tone.highpassHz, rate}, {tone.highpassHz, rate}};
    double phase = 0.0;
    const auto [left, right] = panGains(tone.pan);

    // Each call moves the filter state of its side, so a side is shaped just once per sample.
    auto shape = [&](int side, double v) {
        if (tone.lowpassHz > 0.0) v = low[side].low(v);
        if (tone.highpassHz > 0.0) v -= high[side].low(v);
        return v;
    };
    for (std::size_t i = 0; i < count; ++i) {
        double t = double(i) / rate;
        // Equal times give equal pitch ratios: from 440 to 880 Hz the halfway point is about 622
        // Hz. The end pitch then holds through the release.
        double hz = glide == 0.0 ? tone.fromHz : tone.fromHz * std::exp(glide * std::min(1.0, t / tone.seconds));
        if (tone.vibratoSemitones > 0.0 && t > tone.vibratoDelay) {
            double depth = std::min(1.0, (t - tone.vibratoDelay) / 0.2) * tone.vibratoSemitones;
            hz *= std::exp2(depth * std::sin(2.0 * std::numbers::pi * tone.vibratoHz * t) / 12.0);
        }
        // Noise may pick a new value every sample; a tone stops at half the rate.
        double step = std::min(tone.wave == Wave::Noise ? 1.0 : 0.5, hz / rate);
        double v = 0.0;
        switch (tone.wave) {
            case Wave::Square: v = square(phase, tone.duty, step); break;
            case Wave::Triangle: v = triangle(phase); break;
            case Wave::Sine: v = std::sin(2.0 * std::numbers::pi * phase); break;
            case Wave::Noise: v = held[0]; break;
        }
        const double other = wide ? ((1.0 - w) * held[0] + w * held[1]) * blend : 0.0;
        // The step is at most 1, so a single subtraction brings the phase back below 1.
        phase += step;
        if (phase >= 1.0) {
            phase -= 1.0;
            if (tone.wave == Wave::Noise) {
                held[0] = noise[0].next();
                held[1] = noise[1].next();
            }
        }
        const double level = tone.gain * tone.env.level(t, tone.seconds);
        const double l = shape(0, v) * level;
        const double r = wide ? shape(1, other) * level : l;
        out.add(start + i, l * left, r * right);
    }
}

}  // namespace synth
