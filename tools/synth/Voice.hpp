#pragma once
// One voice playing one tone: an oscillator shaped by an envelope.
#include "Track.hpp"

namespace synth {

enum class Wave { Square, Triangle, Sine, Noise };

/// Attack, decay and release in seconds; sustain as a level 0..1. The curves
/// are quadratic, which ear-wise sits between linear and exponential.
struct Envelope {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.05;

    /// Level `t` seconds after the note began, for a note held `gate` seconds.
    double level(double t, double gate) const;
};

/// Everything about one tone. Songs keep a Tone per instrument and only
/// change its pitch and length per note.
struct Tone {
    Wave wave = Wave::Square;
    double fromHz = 440.0;  ///< pitch at the start; for noise, how often it picks a new value
    double toHz = 0.0;      ///< pitch reached at the end of the gate (glides exponentially); 0 keeps `fromHz`
    double seconds = 0.1;   ///< gate: how long the note is held before its release
    double duty = 0.5;      ///< square waves: share of the cycle spent high
    Envelope env{};
    double gain = 0.5;
    double vibratoHz = 0.0;
    double vibratoSemitones = 0.0;
    double vibratoDelay = 0.0;  ///< seconds before the vibrato sets in, as a player would
    double lowpassHz = 0.0;     ///< 0: no filter
    double highpassHz = 0.0;    ///< 0: no filter
    unsigned seed = 1;          ///< noise: the same seed gives the same hiss
    double pan = 0.0;           ///< place from -1 (left) to 1 (right)
    double width = 0.0;         ///< noise: 0 the same hiss both sides, 1 a different one each side
};

/// Adds `tone` to `out` beginning `atSeconds` into it, release tail included.
void addTone(Track& out, double atSeconds, const Tone& tone);

}  // namespace synth
