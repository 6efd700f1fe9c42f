#pragma once
// A WAV sound file as read from disk, its header checked once: the mixer
// converts every sound to 44.1 kHz stereo, so a header saying 1 Hz would make
// a 20 KB file a gigabyte. Scenes refuse a sound past a limit; the mixer
// decodes from the same bytes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {

struct WavFile {
    /// Limits checked on the header before anything is decoded.
    static constexpr std::size_t MAX_BYTES = 16u << 20;
    static constexpr uint32_t MIN_RATE = 8000, MAX_RATE = 192000;
    /// The sound as the mixer holds it (44.1 kHz, 16-bit stereo): about 6 minutes.
    static constexpr uint64_t MAX_DECODED_BYTES = 64u << 20;
    static constexpr uint32_t MIXER_RATE = 44100, MIXER_FRAME_BYTES = 4;

    std::filesystem::path path;
    std::string bytes;
    uint32_t rate = 0;
    uint16_t channels = 0, bits = 0;
    uint64_t decodedBytes = 0;  ///< at the mixer's rate and format
    /// Empty when the file is a sound the mixer may decode; otherwise what is wrong.
    std::string problem;

    bool ok() const { return problem.empty(); }
    /// Reads `file` and checks its header (RIFF, a PCM or float "fmt " chunk,
    /// a "data" chunk) against the limits.
    static WavFile read(const std::filesystem::path& file);
    /// The same checks on bytes already read (the fuzz target's way in).
    static WavFile check(std::string bytes);
};

}  // namespace platform
