#pragma once
// Writes a track as an Ogg Vorbis file: music is long, and as WAV it would
// take tens of megabytes.
#include <filesystem>

#include "Track.hpp"

namespace synth {

/// Encodes `track` at Vorbis quality `quality` (0..1) into `path`; the file
/// decodes to exactly `track.size()` sample pairs. Throws std::runtime_error
/// naming the file when it cannot be encoded or written.
void writeOgg(const std::filesystem::path& path, const Track& track, double quality = 0.5);

}  // namespace synth
