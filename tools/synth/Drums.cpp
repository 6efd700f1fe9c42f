/*
 * Describes drum hits as data: each helper fills in one Tone, and drumHit picks and combines them
 * by letter. Nothing is rendered here, so the caller has to place the returned tones at the time
 * of the hit. Pitched parts take no seed and are the same on each hit, while the noise parts pass
 * the caller's seed on.
 */
#include "Drums.hpp"

namespace synth {

// The fast fall from 150 to 42 Hz gives the thump; the attack comes from the 4 ms of noise in
// kickClick, which drumHit pairs with it.
static Tone kick() {
    return {.wave = Wave::Sine,
            .fromHz = 150,
            .toHz = 42,
            .seconds = 0.09,
            .env = {.attack = 0.001, .decay = 0.16, .sustain = 0.0, .release = 0.02},
            .gain = 0.9};
}

static Tone kickClick(unsigned seed) {
    return {.wave = Wave::Noise,
            .fromHz = 8000,
            .seconds = 0.004,
            .env = {.attack = 0.0005, .decay = 0.004, .sustain = 0.0, .release = 0.004},
            .gain = 0.25,
            .lowpassHz = 3000,
            .seed = seed};
}

static Tone snareBody() {
    return {.wave = Wave::Triangle,
            .fromHz = 210,
            .toHz = 150,
            .seconds = 0.05,
            .env = {.attack = 0.001, .decay = 0.06, .sustain = 0.0, .release = 0.02},
            .gain = 0.45};
}

static Tone snareHiss(unsigned seed) {
    return {.wave = Wave::Noise,
            .fromHz = 14000,
            .seconds = 0.1,
            .env = {.attack = 0.001, .decay = 0.14, .sustain = 0.0, .release = 0.04},
            .gain = 0.4,
            .lowpassHz = 7000,
            .highpassHz = 900,
            .seed = seed,
            .width = 0.6};
}

// The length doubles as the decay time, so one number turns a closed hat (0.03 s) into an open one
// (0.18 s).
static Tone hat(unsigned seed, double seconds, double gain) {
    return {.wave = Wave::Noise,
            .fromHz = 20000,
            .seconds = seconds,
            .env = {.attack = 0.001, .decay = seconds, .sustain = 0.0, .release = 0.01},
            .gain = gain,
            .highpassHz = 6000,
            .seed = seed,
            .pan = 0.35,
            .width = 0.5};
}

static Tone crash(unsigned seed) {
    return {.wave = Wave::Noise,
            .fromHz = 16000,
            .seconds = 0.9,
            .env = {.attack = 0.002, .decay = 1.0, .sustain = 0.0, .release = 0.2},
            .gain = 0.22,
            .highpassHz = 3000,
            .seed = seed,
            .pan = -0.4,
            .width = 1.0};
}

static Tone tom() {
    return {.wave = Wave::Sine,
            .fromHz = 190,
            .toHz = 95,
            .seconds = 0.15,
            .env = {.attack = 0.001, .decay = 0.2, .sustain = 0.0, .release = 0.05},
            .gain = 0.6,
            .pan = -0.25};
}

std::vector<Tone> drumHit(char letter, unsigned seed) {
    switch (letter) {
        case 'k': return {kick(), kickClick(seed)};
        case 's': return {snareBody(), snareHiss(seed)};
        case 'h': return {hat(seed, 0.03, 0.16)};
        case 'o': return {hat(seed, 0.18, 0.13)};
        case 'c': return {crash(seed)};
        case 't': return {tom()};
        // The added hat matches a plain 'h' in length and gain. Its seed is shifted by 7 so that
        // it does not share one with the click, or in 'S' with the hiss.
        case 'K': return {kick(), kickClick(seed), hat(seed + 7, 0.03, 0.16)};
        case 'S': return {snareBody(), snareHiss(seed), hat(seed + 7, 0.03, 0.16)};
        case 'C': return {crash(seed), kick(), kickClick(seed)};
        // An unknown letter adds no tones and raises no error, so a typing mistake in a table is
        // simply not heard.
        default: return {};
    }
}

}  // namespace synth
