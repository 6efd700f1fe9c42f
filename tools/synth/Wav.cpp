/*
 * Builds the whole file in memory, a 44-byte header followed by left and right samples in turn,
 * then writes it in one go. Both size fields come from the track's length, so the track must be
 * finished first.
 */
#include "Wav.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace synth {

namespace {

// WAV is little-endian whatever the machine is.
struct Bytes {
    std::string data;
    void text(const char* four) { data.append(four, 4); }
    void u16(std::uint16_t v) {
        data += char(v & 0xff);
        data += char(v >> 8);
    }
    // The low half goes first, and u16 does the same with its bytes: 0x1234 becomes 34 12.
    void u32(std::uint32_t v) {
        u16(std::uint16_t(v & 0xffff));
        u16(std::uint16_t(v >> 16));
    }
};

}  // namespace

void writeWav(const std::filesystem::path& path, const Track& track) {
    // A sample pair takes 4 bytes, two for each side.
    const auto dataBytes = std::uint32_t(track.size() * 4);
    Bytes out;
    out.text("RIFF");
    // The size leaves out the first 8 bytes of the file, hence 44 - 8 = 36.
    out.u32(36 + dataBytes);
    out.text("WAVE");
    out.text("fmt ");
    out.u32(16);
    out.u16(1);  // PCM
    out.u16(2);  // stereo
    out.u32(std::uint32_t(track.rate()));
    out.u32(std::uint32_t(track.rate()) * 4);
    out.u16(4);
    out.u16(16);
    out.text("data");
    out.u32(dataBytes);
    out.data.reserve(out.data.size() + dataBytes);
    for (std::size_t i = 0; i < track.size(); ++i)
        for (int c = 0; c < 2; ++c) {
            auto v = long(std::lround(std::clamp(double(track.channel(c)[i]), -1.0, 1.0) * 32767.0));
            out.u16(std::uint16_t(std::int16_t(v)));
        }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data.data(), std::streamsize(out.data.size()));
    // Closing flushes what is still buffered, so the check below also catches a write that fails
    // only at the end.
    file.close();
    if (!file) throw std::runtime_error(path.string() + ": cannot write");
}

}  // namespace synth
