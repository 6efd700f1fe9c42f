/*
 * Builds each sound effect from a few short tones laid over one another, mostly a pitched sweep
 * plus a burst of filtered noise. Each function only describes its layers, with start times and
 * tone settings; layered mixes them into one track and trims it. Catalogue.cpp then scales the
 * result to a common loudness, so the gains here set the balance between layers and not how loud
 * the effect ends up. Where noise layers set a seed, each has its own number.
 */
#include "Effects.hpp"

#include <vector>

#include "Notes.hpp"
#include "Voice.hpp"

namespace synth::effects {

namespace {

struct Layer {
    double at;  ///< seconds after the sound starts
    Tone tone;
};

// Mixes the layers into a single track, each at its own offset, so list order does not decide when
// a layer sounds. Trimming comes last because silence can only be judged once all the layers are
// in.
Track layered(int rate, const std::vector<Layer>& layers) {
    Track out(rate, 0, false);
    for (const Layer& l : layers) addTone(out, l.at, l.tone);
    out.trimSilence();
    return out;
}

// Envelope of a struck sound: a 1 ms attack, then a decay with sustain at 0, so nothing holds at a
// steady level. Sounds that must hold, such as the slide in door, write out their own envelope.
Envelope hit(double decay, double release = 0.02) {
    return {.attack = 0.001, .decay = decay, .sustain = 0.0, .release = release};
}

}  // namespace

// A falling pulse carries the pitch and 15 ms of noise, kept above 2 kHz by its high-pass, adds
// the snap at the start. The first layer names no wave, so it takes Tone's default.
Track shot(int rate) {
    return layered(rate, {
                             {0.0,
                              {.fromHz = 1400,
                               .toHz = 450,
                               .seconds = 0.06,
                               .duty = 0.25,
                               .env = hit(0.07),
                               .gain = 0.6,
                               .lowpassHz = 6000}},
                             {0.0,
                              {.wave = Wave::Noise,
                               .fromHz = 9000,
                               .seconds = 0.015,
                               .env = hit(0.015, 0.01),
                               .gain = 0.25,
                               .highpassHz = 2000}},
                         });
}

// Same build as shot, but higher, shorter and with half the duty, which thins the tone: 40 ms from
// 1900 Hz against 60 ms from 1400 Hz.
Track shotQuick(int rate) {
    return layered(rate, {
                             {0.0,
                              {.fromHz = 1900,
                               .toHz = 900,
                               .seconds = 0.04,
                               .duty = 0.125,
                               .env = hit(0.045, 0.015),
                               .gain = 0.5,
                               .lowpassHz = 6000}},
                             {0.0,
                              {.wave = Wave::Noise,
                               .fromHz = 12000,
                               .seconds = 0.01,
                               .env = hit(0.01, 0.005),
                               .gain = 0.2,
                               .highpassHz = 3000}},
                         });
}

// Three zaps start 12 ms apart and last 50 ms each, so from 24 to 50 ms they all sound together.
// Each falls to a third of its starting pitch (1500 to 500, 1200 to 400, 1800 to 600), which keeps
// the intervals between them steady if the sweeps share one shape.
Track shotMulti(int rate) {
    auto zap = [](double from, double to) {
        return Tone{.fromHz = from,
                    .toHz = to,
                    .seconds = 0.05,
                    .duty = 0.25,
                    .env = hit(0.06),
                    .gain = 0.35,
                    .lowpassHz = 6000};
    };
    return layered(rate, {{0.0, zap(1500, 500)}, {0.012, zap(1200, 400)}, {0.024, zap(1800, 600)}});
}

// The triangle runs at exactly half the sine's frequencies (650 to 190 under 1300 to 380) with the
// same length and envelope, so it follows an octave below. Change both sweeps together or the two
// drift apart.
Track bombDrop(int rate) {
    Envelope whistle{.attack = 0.02, .decay = 0.1, .sustain = 0.8, .release = 0.08};
    return layered(
        rate,
        {
            {0.0,
             {.wave = Wave::Sine,
              .fromHz = 1300,
              .toHz = 380,
              .seconds = 0.55,
              .env = whistle,
              .gain = 0.5,
              .vibratoHz = 9,
              .vibratoSemitones = 0.2}},
            {0.0, {.wave = Wave::Triangle, .fromHz = 650, .toHz = 190, .seconds = 0.55, .env = whistle, .gain = 0.2}},
        });
}

// Three parts share the start: a long noise tail that darkens from 3500 Hz, a sine dropping to 32
// Hz for the weight, and 0.1 s of high-passed noise for the crack. The two noise layers use
// different seeds so that they do not repeat one sequence.
Track bombBlast(int rate) {
    return layered(
        rate,
        {
            {0.0,
             {.wave = Wave::Noise,
              .fromHz = 3500,
              .toHz = 150,
              .seconds = 0.7,
              .env = hit(0.9, 0.2),
              .gain = 0.8,
              .lowpassHz = 3500,
              .seed = 3}},
            {0.0, {.wave = Wave::Sine, .fromHz = 110, .toHz = 32, .seconds = 0.4, .env = hit(0.5, 0.1), .gain = 0.9}},
            {0.0,
             {.wave = Wave::Noise,
              .fromHz = 9000,
              .seconds = 0.1,
              .env = hit(0.12, 0.03),
              .gain = 0.3,
              .highpassHz = 2000,
              .seed = 4}},
        });
}

// One noise burst with a short pitched drop under it. It lasts 0.3 s against 1.1 s in explodeBig
// and its noise starts higher, which makes it read as the smaller blast.
Track explodeSmall(int rate) {
    return layered(
        rate,
        {
            {0.0,
             {.wave = Wave::Noise,
              .fromHz = 5000,
              .toHz = 500,
              .seconds = 0.3,
              .env = hit(0.35, 0.08),
              .gain = 0.7,
              .lowpassHz = 5000,
              .seed = 5}},
            {0.0, {.fromHz = 260, .toHz = 55, .seconds = 0.12, .env = hit(0.15), .gain = 0.35, .lowpassHz = 1500}},
        });
}

// The last layer starts 0.15 s in and runs to 0.65 s, while the first noise is still sounding
// until 1.1 s, so it is heard as a second burst inside the first.
Track explodeBig(int rate) {
    return layered(
        rate,
        {
            {0.0,
             {.wave = Wave::Noise,
              .fromHz = 3000,
              .toHz = 100,
              .seconds = 1.1,
              .env = hit(1.3, 0.3),
              .gain = 0.8,
              .lowpassHz = 3000,
              .seed = 6}},
            {0.0, {.wave = Wave::Sine, .fromHz = 90, .toHz = 28, .seconds = 0.7, .env = hit(0.8, 0.15), .gain = 1.0}},
            {0.0, {.fromHz = 180, .toHz = 40, .seconds = 0.3, .env = hit(0.35), .gain = 0.3, .lowpassHz = 1000}},
            {0.15,
             {.wave = Wave::Noise,
              .fromHz = 4000,
              .toHz = 300,
              .seconds = 0.5,
              .env = hit(0.6, 0.15),
              .gain = 0.5,
              .lowpassHz = 4000,
              .seed = 7}},
        });
}

// Both layers make the same sweep over the same time; the second, at a quarter of the gain, only
// adds colour to the triangle. Keep their pitches and envelopes equal so they are heard as one
// sound.
Track enemyShot(int rate) {
    return layered(
        rate,
        {
            {0.0,
             {.wave = Wave::Triangle,
              .fromHz = 950,
              .toHz = 380,
              .seconds = 0.11,
              .env = hit(0.12, 0.03),
              .gain = 0.6}},
            {0.0,
             {.fromHz = 950, .toHz = 380, .seconds = 0.11, .env = hit(0.12, 0.03), .gain = 0.15, .lowpassHz = 3000}},
        });
}

// A vibrato of 28 Hz is too fast to follow as a wobble and is heard as a growl, with about six
// cycles in the 0.22 s. The envelope is written out because hit would fix the sustain at 0.
Track enemyShotHeavy(int rate) {
    return layered(rate, {
                             {0.0,
                              {.fromHz = 320,
                               .toHz = 110,
                               .seconds = 0.22,
                               .env = {.attack = 0.002, .decay = 0.25, .sustain = 0.2, .release = 0.06},
                               .gain = 0.5,
                               .vibratoHz = 28,
                               .vibratoSemitones = 1.0,
                               .lowpassHz = 2000}},
                             {0.0,
                              {.wave = Wave::Noise,
                               .fromHz = 2000,
                               .toHz = 400,
                               .seconds = 0.15,
                               .env = hit(0.18, 0.04),
                               .gain = 0.3,
                               .lowpassHz = 1500,
                               .seed = 8}},
                         });
}

// Two notes five semitones apart, a rising fourth. The second starts at 55 ms, just after the 50
// ms of the first.
Track pickup(int rate) {
    Envelope blip{.attack = 0.001, .decay = 0.1, .sustain = 0.3, .release = 0.06};
    return layered(
        rate,
        {
            {0.0, {.fromHz = noteHz(83), .seconds = 0.05, .duty = 0.25, .env = blip, .gain = 0.45, .lowpassHz = 6000}},
            {0.055,
             {.fromHz = noteHz(88), .seconds = 0.12, .duty = 0.25, .env = blip, .gain = 0.45, .lowpassHz = 6000}},
        });
}

Track powerup(int rate) {
    // C major climbing two octaves, the top note held.
    const int notes[] = {72, 76, 79, 84, 88, 91};
    std::vector<Layer> layers;
    Envelope blip{.attack = 0.001, .decay = 0.05, .sustain = 0.4, .release = 0.05};
    // Notes start 45 ms apart and last 40 ms, except the last, which starts at 0.225 s and holds
    // for 0.22 s. The 6 here and both tests for 5 follow the length of notes, so adding a note
    // means changing all three.
    for (int i = 0; i < 6; ++i) {
        double held = i == 5 ? 0.22 : 0.04;
        layers.push_back({i * 0.045,
                          {.fromHz = noteHz(notes[i]),
                           .seconds = held,
                           .duty = 0.25,
                           .env = blip,
                           .gain = 0.4,
                           .vibratoHz = 7,
                           .vibratoSemitones = i == 5 ? 0.2 : 0.0,
                           .lowpassHz = 6000}});
        // Doubles the note an octave (12 semitones) lower, with the same start and length so the
        // pair stays together.
        layers.push_back(
            {i * 0.045,
             {.wave = Wave::Triangle, .fromHz = noteHz(notes[i] - 12), .seconds = held, .env = blip, .gain = 0.35}});
    }
    return layered(rate, layers);
}

// Sweeps a pulse between two pitches with a triangle an octave below. Halving both ends keeps that
// octave throughout: 220 to 880 Hz is shadowed by 110 to 440 Hz.
static Track shieldSweep(int rate, double from, double to, double seconds) {
    Envelope swell{.attack = 0.01, .decay = 0.1, .sustain = 0.7, .release = 0.1};
    return layered(rate, {
                             {0.0,
                              {.fromHz = from,
                               .toHz = to,
                               .seconds = seconds,
                               .duty = 0.5,
                               .env = swell,
                               .gain = 0.35,
                               .vibratoHz = 14,
                               .vibratoSemitones = 0.4,
                               .lowpassHz = 3000}},
                             {0.0,
                              {.wave = Wave::Triangle,
                               .fromHz = from / 2,
                               .toHz = to / 2,
                               .seconds = seconds,
                               .env = swell,
                               .gain = 0.4}},
                         });
}

Track shieldUp(int rate) { return shieldSweep(rate, 220, 880, 0.35); }

// Runs in three stages: a thud at 0, the slide and its low rumble from 0.02 s, and the latch at
// 0.47 s. The latch time is the slide's start plus its length (0.02 + 0.45), so if the slide
// changes, both layers at 0.47 must move with it.
Track door(int rate) {
    return layered(
        rate,
        {
            {0.0, {.wave = Wave::Sine, .fromHz = 160, .toHz = 50, .seconds = 0.12, .env = hit(0.18), .gain = 0.8}},
            {0.02,
             {.wave = Wave::Noise,
              .fromHz = 600,
              .toHz = 250,
              .seconds = 0.45,
              .env = {.attack = 0.03, .decay = 0.1, .sustain = 0.6, .release = 0.12},
              .gain = 0.5,
              .lowpassHz = 900,
              .seed = 9}},
            {0.02,
             {.fromHz = 95,
              .toHz = 70,
              .seconds = 0.4,
              .env = {.attack = 0.03, .decay = 0.1, .sustain = 0.6, .release = 0.1},
              .gain = 0.3,
              .lowpassHz = 500}},
            {0.47,
             {.wave = Wave::Noise,
              .fromHz = 6000,
              .seconds = 0.03,
              .env = hit(0.04),
              .gain = 0.3,
              .highpassHz = 1500,
              .seed = 10}},
            {0.47, {.wave = Wave::Triangle, .fromHz = 700, .seconds = 0.05, .env = hit(0.08), .gain = 0.3}},
        });
}

// The triangle sits an octave above the first tone and lasts half as long, so it brightens only
// the onset.
Track click(int rate) {
    return layered(
        rate,
        {
            {0.0, {.fromHz = 1100, .seconds = 0.012, .env = hit(0.015, 0.01), .gain = 0.5, .lowpassHz = 5000}},
            {0.0, {.wave = Wave::Triangle, .fromHz = 2200, .seconds = 0.006, .env = hit(0.008, 0.005), .gain = 0.3}},
        });
}

// A 34 Hz vibrato of 0.8 semitones roughens the falling square into a buzz, and the noise under it
// ends 40 ms sooner (0.18 against 0.22 s).
Track overheat(int rate) {
    return layered(rate, {
                             {0.0,
                              {.wave = Wave::Square,
                               .fromHz = 520,
                               .toHz = 180,
                               .seconds = 0.22,
                               .env = {.attack = 0.003, .decay = 0.2, .sustain = 0.3, .release = 0.05},
                               .gain = 0.35,
                               .vibratoHz = 34,
                               .vibratoSemitones = 0.8,
                               .lowpassHz = 2500}},
                             {0.0,
                              {.wave = Wave::Noise,
                               .fromHz = 3000,
                               .toHz = 800,
                               .seconds = 0.18,
                               .env = hit(0.2, 0.04),
                               .gain = 0.2,
                               .lowpassHz = 2000,
                               .seed = 11}},
                         });
}

}  // namespace synth::effects
