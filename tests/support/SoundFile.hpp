#pragma once
// Reads a sound file the way a listener hears it: 16-bit PCM WAV or Ogg
// Vorbis, decoded to interleaved float samples, with what the file says of
// itself (its rate and channel count), so a test sees what the game loads.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

struct SoundFile {
    std::string format;  ///< "wav" or "ogg"
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;  ///< interleaved
    std::size_t frames() const { return channels ? samples.size() / std::size_t(channels) : 0; }
    double seconds() const { return rate ? double(frames()) / rate : 0.0; }
    /// Sample `frame` of channel `c`.
    float at(std::size_t frame, int c) const { return samples[frame * std::size_t(channels) + std::size_t(c)]; }
};

/// Reads `path`; on failure returns false and says why in `why`.
bool readSoundFile(const std::filesystem::path& path, SoundFile& out, std::string& why);

/// Raw interleaved stereo float samples, as SDL's disk audio driver writes a float mix.
std::vector<float> readFloatRecording(const std::filesystem::path& path);

}  // namespace testing_support
