#pragma once
// Every sound the game ships, by file name, each at the one loudness.
#include <functional>
#include <string>
#include <vector>

#include "Track.hpp"

namespace synth {

/// The rate and layout the game's mixer plays at, so nothing is converted at load.
inline constexpr int RATE = 44100;
/// Every file's integrated loudness (LUFS); the volume sliders and each
/// prefab's own volume then mean the same whatever plays.
inline constexpr double LOUDNESS_TARGET = -16.0;
/// No file peaks above this, leaving room for the codec's overshoot.
inline constexpr double PEAK_CEILING = 0.9;

struct Entry {
    std::string name;                ///< file name without its extension
    bool music = false;              ///< music is written as Ogg Vorbis, effects as WAV
    std::function<Track(int)> make;  ///< renders it at a sample rate, already at its level
};

/// Effects first, then music; names are unique.
std::vector<Entry> catalogue();

/// Scales `track` to the loudness target. Throws std::runtime_error naming
/// `name` when that would take its peak past the ceiling.
void level(Track& track, const std::string& name);

}  // namespace synth
