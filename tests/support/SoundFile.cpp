/*
 * Decodes a sound file into interleaved float samples. readSoundFile() looks at the first four
 * bytes: OggS goes to readOgg(), which lets vorbisfile open the path again, and anything else to
 * readWav(), which parses the bytes already read. Both return false with a reason in `why`, and
 * `out` may then be partly filled.
 */
#include "support/SoundFile.hpp"

#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace testing_support {

namespace {

// Each byte passes through uint8_t first: a plain char can be negative, and widening it would set
// the higher bits.
uint32_t le32(const std::string& b, std::size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t le16(const std::string& b, std::size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

bool readWav(const std::string& b, SoundFile& out, std::string& why) {
    // 44 bytes is the least a PCM file needs: 12 of RIFF header, 8 and 16 for fmt, 8 to open data.
    // The RIFF size leaves out its own first 8 bytes.
    if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return why = "not a WAV", false;
    if (le32(b, 4) != b.size() - 8) return why = "RIFF size disagrees with the file", false;
    bool format = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::string id = b.substr(at, 4);
        std::size_t size = le32(b, at + 4);
        if (at + 8 + size > b.size()) return why = "chunk " + id + " runs past the end", false;
        if (id == "fmt ") {
            if (size < 16 || le16(b, at + 8) != 1) return why = "not PCM", false;
            out.channels = le16(b, at + 10);
            out.rate = int(le32(b, at + 12));
            if (le16(b, at + 22) != 16) return why = "not 16-bit", false;
            // The derived fields must agree with the basic ones: stereo at 44100 Hz has a block
            // align of 4 and a byte rate of 176400.
            if (le16(b, at + 20) != 2 * out.channels) return why = "block align", false;
            if (le32(b, at + 16) != uint32_t(out.rate) * 2 * uint32_t(out.channels)) return why = "byte rate", false;
            format = true;
        } else if (id == "data") {
            if (!format) return why = "data before fmt", false;
            if (size % (2 * std::size_t(out.channels)) != 0) return why = "a part frame", false;
            if (at + 8 + size != b.size()) return why = "bytes after the samples", false;
            out.samples.resize(size / 2);
            // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
            for (std::size_t i = 0; i < out.samples.size(); ++i)
                out.samples[i] = float(int16_t(le16(b, at + 8 + 2 * i))) / 32768.f;
            return true;
        }
        // Chunks start at even offsets, so an odd one has a pad byte its size leaves out: size 5
        // moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return why = "no data chunk", false;
}

bool readOgg(const std::filesystem::path& path, SoundFile& out, std::string& why) {
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return why = "not Ogg Vorbis", false;
    const vorbis_info* info = ov_info(&vf, -1);
    out.rate = int(info->rate);
    out.channels = info->channels;
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    out.samples.reserve(std::size_t(total > 0 ? total : 0) * std::size_t(out.channels));
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        // n counts frames, not samples, and pcm holds one array per channel, so the loop below
        // weaves them together.
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n < 0) {
            ov_clear(&vf);
            return why = "a damaged packet", false;
        }
        if (n == 0) break;
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < out.channels; ++c) out.samples.push_back(pcm[c][i]);
    }
    ov_clear(&vf);
    if (ogg_int64_t(out.frames()) != total) return why = "decodes to another length than it says", false;
    return true;
}

}  // namespace

bool readSoundFile(const std::filesystem::path& path, SoundFile& out, std::string& why) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(file), {}};
    // A file that would not open has failbit without eofbit and stops here. An empty one goes on
    // and is refused by readWav().
    if (!file.good() && !file.eof()) return why = "cannot read", false;
    if (bytes.compare(0, 4, "OggS") == 0) {
        out.format = "ogg";
        return readOgg(path, out, why);
    }
    out.format = "wav";
    return readWav(bytes, out, why);
}

std::vector<float> readFloatRecording(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(file), {}};
    // Bytes at the end that do not fill a float are dropped: 10 bytes give two samples. A file
    // that cannot be opened gives an empty result.
    std::vector<float> out(bytes.size() / sizeof(float));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
    return out;
}

}  // namespace testing_support
