#pragma once
// Writes a track as a 16-bit PCM stereo WAV file.
#include <filesystem>

#include "Track.hpp"

namespace synth {

/// Writes `track` to `path` (samples clamped to [-1, 1]); throws std::runtime_error
/// naming the file when it cannot be written.
void writeWav(const std::filesystem::path& path, const Track& track);

}  // namespace synth
