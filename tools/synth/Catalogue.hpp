#pragma once
// Every sound the game ships, by file name.
#include <functional>
#include <string>
#include <vector>

#include "Track.hpp"

namespace synth {

struct Entry {
    std::string name;                ///< file name without ".wav"
    std::function<Track(int)> make;  ///< renders it at a sample rate, already at its level
};

/// Effects first, then music; names are unique.
std::vector<Entry> catalogue();

}  // namespace synth
