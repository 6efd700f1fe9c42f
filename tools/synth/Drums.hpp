#pragma once
// The drum kit: each hit is a few short tones.
#include <vector>

#include "Voice.hpp"

namespace synth {

/// The tones of one drum hit by its letter in a drum table: k kick, s snare,
/// h closed hat, o open hat, c crash, t tom; K, S and C add a hat (K, S) or a
/// kick (C) to the same step. Empty for any other letter. `seed` varies the noise.
/// The kit stands as a drummer's does: kick and snare in the middle, hats to
/// the right, crash and toms to the left.
std::vector<Tone> drumHit(char letter, unsigned seed);

}  // namespace synth
