#pragma once
// The tones the songs' instruments share; the note tables set their pitch and length.
#include "Voice.hpp"

namespace synth::instruments {

/// The classic narrow-square lead with a player's late vibrato.
inline constexpr Tone LEAD{.wave = Wave::Square,
                           .duty = 0.25,
                           .env = {.attack = 0.006, .decay = 0.15, .sustain = 0.55, .release = 0.08},
                           .gain = 0.45,
                           .vibratoHz = 5.5,
                           .vibratoSemitones = 0.15,
                           .vibratoDelay = 0.18,
                           .lowpassHz = 5000};

/// A rounder, hollow square for slow and night tunes.
inline constexpr Tone SOFT_LEAD{.wave = Wave::Square,
                                .duty = 0.5,
                                .env = {.attack = 0.012, .decay = 0.3, .sustain = 0.5, .release = 0.15},
                                .gain = 0.45,
                                .vibratoHz = 5.0,
                                .vibratoSemitones = 0.12,
                                .vibratoDelay = 0.25,
                                .lowpassHz = 2400};

/// Triangle lead, flute-like.
inline constexpr Tone FLUTE{.wave = Wave::Triangle,
                            .env = {.attack = 0.03, .decay = 0.2, .sustain = 0.7, .release = 0.2},
                            .gain = 0.6,
                            .vibratoHz = 4.5,
                            .vibratoSemitones = 0.18,
                            .vibratoDelay = 0.2};

/// Triangle bass, the backbone of every tune.
inline constexpr Tone BASS{
    .wave = Wave::Triangle, .env = {.attack = 0.004, .decay = 0.12, .sustain = 0.7, .release = 0.04}, .gain = 0.6};

/// Filtered square bass with more bite, for the darker tunes.
inline constexpr Tone SYNTH_BASS{.wave = Wave::Square,
                                 .duty = 0.5,
                                 .env = {.attack = 0.003, .decay = 0.15, .sustain = 0.45, .release = 0.04},
                                 .gain = 0.45,
                                 .lowpassHz = 700};

/// Short plucked square for arpeggios.
inline constexpr Tone PLUCK{.wave = Wave::Square,
                            .duty = 0.125,
                            .env = {.attack = 0.002, .decay = 0.09, .sustain = 0.0, .release = 0.03},
                            .gain = 0.28,
                            .lowpassHz = 4000};

/// Ringing triangle for slow, dripping arpeggios.
inline constexpr Tone BELL{
    .wave = Wave::Triangle, .env = {.attack = 0.002, .decay = 0.35, .sustain = 0.0, .release = 0.1}, .gain = 0.35};

/// Slow, filtered square chords under a melody.
inline constexpr Tone PAD{.wave = Wave::Square,
                          .duty = 0.5,
                          .env = {.attack = 0.15, .decay = 0.4, .sustain = 0.6, .release = 0.3},
                          .gain = 0.22,
                          .lowpassHz = 1200};

/// Filtered noise swelling and dying away: gusts of wind. The note sets how
/// often the noise changes, so higher notes hiss and lower ones rumble.
inline constexpr Tone WIND{.wave = Wave::Noise,
                           .env = {.attack = 0.8, .decay = 0.6, .sustain = 0.5, .release = 0.9},
                           .gain = 0.3,
                           .lowpassHz = 900,
                           .width = 1.0};

}  // namespace synth::instruments
