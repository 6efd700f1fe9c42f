// The sounds the build synthesises, read as the game reads them: each one
// scene data may name is found by the asset lookup, is 44.1 kHz stereo (the
// mixer's own format, so nothing is converted at load), sits at the one
// loudness target, and each tune loops sample-exact and lasts its stage.
// How the synth makes them (loops, note tables) is tested in tests/tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Catalogue.hpp"
#include "Loudness.hpp"
#include "platform/scene/Assets.hpp"
#include "songs/Songs.hpp"
#include "support/SoundFile.hpp"

using namespace platform;
using testing_support::SoundFile;

namespace {

struct Effect {
    const char* name;
    double minSeconds, maxSeconds;
};

// The names scene data relies on (tools/synth/README.md).
constexpr Effect EFFECTS[] = {
    {"shot", 0.03, 0.3},       {"shot_quick", 0.03, 0.3}, {"shot_multi", 0.03, 0.4},
    {"bomb_drop", 0.2, 1.5},   {"bomb_blast", 0.4, 2.5},  {"explode_small", 0.15, 1.0},
    {"explode_big", 0.6, 3.0}, {"enemy_shot", 0.05, 0.5}, {"enemy_shot_heavy", 0.1, 0.8},
    {"pickup", 0.1, 0.8},      {"powerup", 0.2, 1.5},     {"shield_up", 0.2, 1.0},
    {"door", 0.2, 1.5},        {"click", 0.01, 0.15},     {"extra_life", 0.4, 2.5},
    {"game_over", 1.0, 4.0},   {"stage_clear", 1.0, 4.0},
};

struct Tune {
    const char* name;
    synth::Song (*song)();
};
const Tune MUSIC[] = {
    {"music_title", synth::songs::title},       {"music_coast", synth::songs::coast},
    {"music_caves", synth::songs::caves},       {"music_city", synth::songs::city},
    {"music_fortress", synth::songs::fortress}, {"music_storm", synth::songs::storm},
    {"music_base", synth::songs::base},         {"music_ending", synth::songs::ending},
};

void load(const Assets& assets, const std::string& name, SoundFile& out) {
    auto path = assets.findSound(name);
    ASSERT_TRUE(path) << "no sounds/" << name << ".wav or .ogg in any asset folder";
    std::string why;
    ASSERT_TRUE(testing_support::readSoundFile(*path, out, why)) << *path << ": " << why;
    ASSERT_EQ(out.rate, 44100) << name << ": the mixer would resample it at load";
    ASSERT_EQ(out.channels, 2) << name << ": the mixer would convert it at load";
    ASSERT_GT(out.frames(), 0u) << name;
}

// What every sound must be, effect or tune.
void checkLevels(const std::string& name, const SoundFile& s) {
    double loudness = synth::integratedLoudness(s.samples.data(), s.frames(), s.rate);
    EXPECT_NEAR(loudness, synth::LOUDNESS_TARGET, 1.0) << name << ": integrated loudness (LUFS)";
    float peak = 0;
    for (float v : s.samples) peak = std::max(peak, std::fabs(v));
    EXPECT_LT(peak, 0.99f) << name << " clips";
    // An off-centre wave thumps whenever it starts or stops.
    for (int c = 0; c < 2; ++c) {
        double sum = 0;
        for (std::size_t i = 0; i < s.frames(); ++i) sum += s.at(i, c);
        EXPECT_LT(std::fabs(sum / double(s.frames())), 0.02) << name << " is off centre on side " << c;
    }
}

// The longest sample-to-sample step on side `c` between `from` and `to`.
double largestStep(const SoundFile& s, int c, std::size_t from, std::size_t to) {
    double top = 0;
    for (std::size_t i = from + 1; i < to; ++i) top = std::max(top, double(std::fabs(s.at(i, c) - s.at(i - 1, c))));
    return top;
}

std::string musicOf(const nlohmann::json& j) {
    if (j.is_object()) {
        if (auto it = j.find("plyWhMusic"); it != j.end() && it->is_string()) return *it;
        for (const auto& [k, v] : j.items())
            if (auto m = musicOf(v); !m.empty()) return m;
    } else if (j.is_array()) {
        for (const auto& v : j)
            if (auto m = musicOf(v); !m.empty()) return m;
    }
    return {};
}

}  // namespace

TEST(SoundAssets, EveryEffectIsAStereoWavAtTheLoudnessTarget) {
    Assets assets = Assets::discover(std::nullopt);
    for (const auto& e : EFFECTS) {
        SCOPED_TRACE(e.name);
        SoundFile s;
        load(assets, e.name, s);
        if (HasFatalFailure()) return;
        EXPECT_EQ(s.format, "wav") << "effects are decoded once, at load";
        EXPECT_GE(s.seconds(), e.minSeconds);
        EXPECT_LE(s.seconds(), e.maxSeconds);
        checkLevels(e.name, s);
        // A one-shot sound fades out: it must not stop on a click.
        for (int c = 0; c < 2; ++c) EXPECT_LT(std::fabs(s.at(s.frames() - 1, c)), 0.01f) << "ends abruptly";
    }
}

TEST(SoundAssets, EveryTuneLoopsSampleExactAtTheLoudnessTargetWithWidth) {
    Assets assets = Assets::discover(std::nullopt);
    for (const auto& t : MUSIC) {
        SCOPED_TRACE(t.name);
        SoundFile s;
        load(assets, t.name, s);
        if (HasFatalFailure()) return;
        EXPECT_EQ(s.format, "ogg") << "music is long; as WAV it would take tens of megabytes";
        // Exactly its bars: a sample more or less and every lap drifts off the beat.
        const synth::Song song = t.song();
        EXPECT_EQ(s.frames(), std::size_t(std::llround(synth::steps(song) * song.stepSeconds() * s.rate)));
        checkLevels(t.name, s);
        // The seam, last sample to first, is no jump beyond what the music makes anywhere.
        for (int c = 0; c < 2; ++c) {
            double seam = std::fabs(s.at(0, c) - s.at(s.frames() - 1, c));
            EXPECT_LE(seam, largestStep(s, c, 0, s.frames()) * 0.5) << "a click where it loops, side " << c;
        }
        // Width: the instruments stand apart, so the sides differ. Bass and
        // kick rightly stay in the middle, so this looks above them (sample
        // steps rather than samples).
        double same = 0, left = 0, right = 0;
        for (std::size_t i = 1; i < s.frames(); ++i) {
            double l = s.at(i, 0) - s.at(i - 1, 0), r = s.at(i, 1) - s.at(i - 1, 1);
            same += l * r;
            left += l * l;
            right += r * r;
        }
        EXPECT_LT(same / std::sqrt(left * right), 0.92) << "the two sides are all but the same";
    }
}

TEST(SoundAssets, EachStageTuneLastsAsLongAsAPlayerTakesOnTheStage) {
    // The attract pilot's clear times (README) with a tenth more for a player
    // who is not as sure; the first stage at the 95 s a new player takes on it.
    const struct {
        const char* scene;
        double seconds;
    } stages[] = {{"Stage01", 95},  {"Stage02", 99},  {"Stage03", 107},
                  {"Stage04", 112}, {"Stage05", 118}, {"Stage06", 137}};
    Assets assets = Assets::discover(std::nullopt);
    for (const auto& stage : stages) {
        SCOPED_TRACE(stage.scene);
        auto scenePath = assets.find("scenes", stage.scene, ".json");
        ASSERT_TRUE(scenePath);
        std::ifstream file(*scenePath);
        const std::string music = musicOf(nlohmann::json::parse(file));
        ASSERT_FALSE(music.empty()) << "the stage names no music";
        SoundFile s;
        load(assets, music, s);
        if (HasFatalFailure()) return;
        EXPECT_GE(s.seconds(), stage.seconds) << music << " loops before the stage is over";
    }
}

TEST(SoundAssets, TheSoundsTakeLittleRoom) {
    Assets assets = Assets::discover(std::nullopt);
    std::uintmax_t bytes = 0;
    for (const auto& e : EFFECTS) bytes += std::filesystem::file_size(*assets.findSound(e.name));
    for (const auto& t : MUSIC) bytes += std::filesystem::file_size(*assets.findSound(t.name));
    EXPECT_LT(bytes, 30u << 20) << "bytes of sound";
}
