#pragma once
// A small loudness meter after ITU-R BS.1770: K-weighted, gated, in LUFS.
#include "Track.hpp"

namespace synth {

/// Integrated loudness of `track` in LUFS: 400 ms blocks every 100 ms, gated
/// at -70 LUFS and then 10 LU under the mean. A sound shorter than a block is
/// measured as one block of its own length. Silence gives -inf.
double integratedLoudness(const Track& track);

/// Integrated loudness of interleaved stereo samples at `rate` Hz.
double integratedLoudness(const float* interleaved, std::size_t frames, int rate);

}  // namespace synth
