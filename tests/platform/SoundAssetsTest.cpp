// The sounds the build synthesises: each one scene data may name is found by
// the asset lookup, is a well-formed WAV of a sensible length and is audible.
// How the synth makes them (loops, note tables) is tested in tests/tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/scene/Assets.hpp"

using namespace platform;

namespace {

// What readWav fills in. A failed ASSERT returns only from the function it stands in, so a file
// rejected early leaves the rate at 0 and the samples empty, and callers must look at these before
// they use them.
struct Wav {
    int rate = 0;
    std::vector<int16_t> samples;
};

// The caller must make sure that four bytes lie at `at`. Each byte passes through uint8_t first,
// because a plain char may be signed and 0x80 or above would then fill the higher bits with ones.
// The bytes 44 AC 00 00 give 0xAC44, which is 44100.
uint32_t le32(const std::string& b, std::size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t le16(const std::string& b, std::size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

// Reads a 16-bit PCM mono WAV, failing the test with what is wrong.
void readWav(const std::filesystem::path& path, Wav& out) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened gives an empty string, so the size check below reports it too.
    std::string b{std::istreambuf_iterator<char>(file), {}};
    ASSERT_GE(b.size(), 44u) << path;
    ASSERT_EQ(b.substr(0, 4), "RIFF") << path;
    ASSERT_EQ(b.substr(8, 4), "WAVE") << path;
    // The RIFF size leaves out the tag and the size field itself, hence the 8.
    ASSERT_EQ(le32(b, 4), b.size() - 8) << path << ": RIFF size disagrees with the file";
    bool format = false;
    // Chunks start at 12, after the RIFF tag, the size and the WAVE tag. The condition keeps a
    // whole 8-byte chunk header within reach.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::string id = b.substr(at, 4);
        std::size_t size = le32(b, at + 4);
        // Checked before the body is read, so the field and sample reads below stay inside the
        // string.
        ASSERT_LE(at + 8 + size, b.size()) << path << ": chunk " << id << " runs past the end";
        if (id == "fmt ") {
            ASSERT_GE(size, 16u) << path;
            EXPECT_EQ(le16(b, at + 8), 1) << path << ": not PCM";
            EXPECT_EQ(le16(b, at + 10), 1) << path << ": not mono";
            out.rate = int(le32(b, at + 12));
            EXPECT_TRUE(out.rate == 22050 || out.rate == 44100) << path << ": rate " << out.rate;
            EXPECT_EQ(le32(b, at + 16), uint32_t(out.rate) * 2) << path << ": byte rate";
            EXPECT_EQ(le16(b, at + 20), 2) << path << ": block align";
            ASSERT_EQ(le16(b, at + 22), 16) << path << ": not 16-bit";
            format = true;
        } else if (id == "data") {
            ASSERT_TRUE(format) << path << ": data before fmt";
            ASSERT_EQ(size % 2, 0u) << path;
            out.samples.resize(size / 2);
            for (std::size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = int16_t(le16(b, at + 8 + 2 * i));
            // The size is even here, so no padding byte can follow and the samples must end
            // exactly where the file does.
            ASSERT_EQ(at + 8 + size, b.size()) << path << ": bytes after the samples";
            return;
        }
        // RIFF pads a chunk of odd size with one byte that its size does not count: a 5-byte chunk
        // moves `at` on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    FAIL() << path << ": no data chunk";
}

struct Expected {
    const char* name;
    double minSeconds, maxSeconds;
};

// The names scene data relies on (tools/synth/README.md).
constexpr Expected EFFECTS[] = {
    {"shot", 0.03, 0.3},         {"shot_quick", 0.03, 0.3},      {"shot_multi", 0.03, 0.4},
    {"bomb_drop", 0.2, 1.5},     {"bomb_blast", 0.4, 2.5},       {"explode_small", 0.15, 1.0},
    {"explode_big", 0.6, 3.0},   {"enemy_shot", 0.05, 0.5},      {"enemy_shot_heavy", 0.1, 0.8},
    {"pickup", 0.1, 0.8},        {"powerup", 0.2, 1.5},          {"shield_up", 0.2, 1.0},
    {"door", 0.2, 1.5},          {"click", 0.01, 0.15},
    {"extra_life", 0.4, 2.5},    {"game_over", 1.0, 4.0},        {"stage_clear", 1.0, 4.0},
};
constexpr Expected MUSIC[] = {
    {"music_title", 20, 40}, {"music_coast", 20, 40},    {"music_caves", 20, 40}, {"music_city", 20, 40},
    {"music_fortress", 20, 40}, {"music_storm", 20, 40}, {"music_base", 20, 40},  {"music_ending", 20, 40},
};

// Loudness as a share of full scale, so a steady 16384 gives 0.5. With no samples this is 0 / 0, a
// NaN, which fails the greater-than checks made on it.
double rms(const std::vector<int16_t>& s) {
    double sum = 0;
    for (int16_t v : s) sum += double(v) * v;
    return std::sqrt(sum / double(s.size())) / 32768.0;
}

// Widened to int before abs, since 32768, the size of the lowest sample, does not fit an int16_t.
int peak(const std::vector<int16_t>& s) {
    int top = 0;
    for (int16_t v : s) top = std::max(top, std::abs(int(v)));
    return top;
}

void checkSound(const Assets& assets, const Expected& e, Wav& wav) {
    auto path = assets.find("sounds", e.name, ".wav");
    ASSERT_TRUE(path) << "no sounds/" << e.name << ".wav in any asset folder";
    readWav(*path, wav);
    // Reached even when readWav gave up; a rate of 0 stops here, before the division.
    ASSERT_GT(wav.rate, 0) << e.name;
    double seconds = double(wav.samples.size()) / wav.rate;
    EXPECT_GE(seconds, e.minSeconds) << e.name;
    EXPECT_LE(seconds, e.maxSeconds) << e.name;
    EXPECT_GT(rms(wav.samples), 0.01) << e.name << " is all but silent";
    // An off-centre wave thumps whenever it starts or stops.
    double sum = 0;
    for (int16_t v : wav.samples) sum += v;
    // The mean may lie up to about 655 steps from zero, 0.02 of 32768.
    EXPECT_LT(std::fabs(sum / double(wav.samples.size())) / 32768.0, 0.02) << e.name << " is off centre";
    // Full scale means the mix clipped.
    EXPECT_LT(peak(wav.samples), 32000) << e.name << " clips";
}

}  // namespace

TEST(SoundAssets, EveryEffectIsAnAudibleWav) {
    Assets assets = Assets::discover(std::nullopt);
    for (const auto& e : EFFECTS) {
        SCOPED_TRACE(e.name);
        Wav wav;
        checkSound(assets, e, wav);
        // back() needs at least one sample, and a sound without any has already failed in
        // checkSound.
        if (wav.samples.empty()) continue;
        // A one-shot sound fades out: it must not stop on a click.
        EXPECT_LT(std::abs(int(wav.samples.back())), 300) << e.name << " ends abruptly";
    }
}

TEST(SoundAssets, EveryTuneIsAnAudibleLoop) {
    Assets assets = Assets::discover(std::nullopt);
    for (const auto& e : MUSIC) {
        SCOPED_TRACE(e.name);
        Wav wav;
        checkSound(assets, e, wav);
        const auto& s = wav.samples;
        // The tail below reaches back a tenth of a second, 4410 samples at 44100. A tune shorter
        // than one second has already failed its 20-second minimum.
        if (s.size() < std::size_t(wav.rate)) continue;
        // A loop plays on into its start: no silent gap before the seam.
        std::vector<int16_t> tail(s.end() - wav.rate / 10, s.end());
        EXPECT_GT(rms(tail), 0.005) << e.name << " falls silent before it loops";
    }
}
