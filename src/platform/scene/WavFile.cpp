/*
 * Walks the chunks of a WAV file held in memory and works out from its header how many bytes the
 * sound fills once decoded, without decoding it. read loads the bytes and passes them to check,
 * which stops at the first rule broken and says so in problem. Fields parsed before that point
 * keep their values, so callers must ask ok() first.
 */
#include "platform/scene/WavFile.hpp"

#include "platform/core/Files.hpp"
#include "platform/core/Printable.hpp"

namespace platform {

namespace {

// Does no bounds check: the caller makes sure four bytes are there. Each goes through unsigned
// char, since a signed char of 0x80 or more would spread its sign over the higher bytes.
uint32_t le32(const std::string& b, std::size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

uint16_t le16(const std::string& b, std::size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

}  // namespace

WavFile WavFile::read(const std::filesystem::path& file) {
    WavFile wav;
    std::string bytes, why;
    if (!readRegularFile(file, MAX_BYTES, bytes, why)) {
        wav.path = file;
        wav.problem = why;
        return wav;
    }
    // The result of check replaces the whole struct, so path is set after it.
    wav = check(std::move(bytes));
    wav.path = file;
    return wav;
}

WavFile WavFile::check(std::string bytes) {
    WavFile wav;
    wav.bytes = std::move(bytes);
    const std::string& b = wav.bytes;
    if (b.size() > MAX_BYTES) {
        wav.problem =
            "is too large (" + std::to_string(b.size()) + " bytes, at most " + std::to_string(MAX_BYTES) + ")";
        return wav;
    }
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        wav.problem = "is not a WAV sound";
        return wav;
    }
    uint16_t format = 0;
    uint64_t dataBytes = 0;
    bool haveFormat = false, haveData = false;
    // The condition keeps a full chunk header in range and body within the file, so the
    // subtraction below cannot wrap. Fewer than 8 trailing bytes are ignored, and a repeated chunk
    // overrides the earlier one.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        uint32_t size = le32(b, at + 4);
        std::size_t body = at + 8;
        // The decoder makes room for what a chunk says it holds: 4 GB for a
        // 2 KB file whose header says so.
        if (size > b.size() - body) {
            wav.problem = "is cut short: its \"" + printable(b.substr(at, 4)) + "\" chunk says " +
                          std::to_string(size) + " bytes, " + std::to_string(b.size() - body) + " are there";
            return wav;
        }
        if (b.compare(at, 4, "fmt ") == 0 && size >= 16 && body + 16 <= b.size()) {
            format = le16(b, body);
            wav.channels = le16(b, body + 2);
            wav.rate = le32(b, body + 4);
            wav.bits = le16(b, body + 14);
            haveFormat = true;
        } else if (b.compare(at, 4, "data") == 0) {
            dataBytes = size;
            haveData = true;
        }
        // Chunks are padded to an even length: one of 5 bytes moves on by 6.
        at = body + size + (size & 1);
    }
    // 0xFFFE is the extensible header, PCM or float inside.
    if (!haveFormat || (format != 1 && format != 3 && format != 0xFFFE)) {
        wav.problem = "is not a PCM or float WAV sound";
        return wav;
    }
    if (!haveData) {
        wav.problem = "has no sound data";
        return wav;
    }
    if (wav.channels < 1 || wav.channels > 2 || (wav.bits != 8 && wav.bits != 16 && wav.bits != 24 && wav.bits != 32)) {
        wav.problem = "has " + std::to_string(wav.channels) + " channels of " + std::to_string(wav.bits) +
                      " bits; 1 or 2 of 8, 16, 24 or 32";
        return wav;
    }
    if (wav.rate < MIN_RATE || wav.rate > MAX_RATE) {
        wav.problem = "has a sample rate of " + std::to_string(wav.rate) + " Hz; " + std::to_string(MIN_RATE) + " to " +
                      std::to_string(MAX_RATE);
        return wav;
    }
    // The checks above keep both divisors from being zero. Multiplying before dividing, in 64
    // bits, keeps the rate ratio from being truncated: 88200 data bytes of 16-bit stereo at 22050
    // Hz are 22050 frames, 44100 at the mixer's rate, so 176400 bytes.
    uint64_t frames = dataBytes / (wav.channels * (wav.bits / 8u));
    wav.decodedBytes = frames * MIXER_RATE / wav.rate * MIXER_FRAME_BYTES;
    if (wav.decodedBytes > MAX_DECODED_BYTES) {
        wav.problem = "would take " + std::to_string(wav.decodedBytes >> 20) + " MB once decoded; at most " +
                      std::to_string(MAX_DECODED_BYTES >> 20) + " MB";
        return wav;
    }
    return wav;
}

}  // namespace platform
