// The synth's pieces: looping tracks, note tables and the WAV writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "Notes.hpp"
#include "Song.hpp"
#include "Voice.hpp"
#include "Wav.hpp"

using namespace synth;

namespace {

constexpr int RATE = 8000;

double energy(const Track& t, std::size_t from, std::size_t to) {
    double sum = 0;
    for (int c = 0; c < 2; ++c)
        for (std::size_t i = from; i < to; ++i) sum += double(t.channel(c)[i]) * t.channel(c)[i];
    return sum;
}

Tone beep(double seconds) {
    return {.wave = Wave::Triangle, .fromHz = 440, .seconds = seconds,
            .env = {.attack = 0.001, .decay = 0.01, .sustain = 1.0, .release = 0.05}};
}

}  // namespace

TEST(Track, ANoteRingingAtTheEndOfALoopCarriesOnAtItsStart) {
    Track loop(RATE, RATE, true);  // one second
    addTone(loop, 0.9, beep(0.3));
    EXPECT_EQ(loop.size(), std::size_t(RATE)) << "a loop never grows";
    EXPECT_GT(energy(loop, 0, RATE / 10), 1.0) << "the part past the end lands at the start";
    EXPECT_EQ(energy(loop, RATE / 4, RATE * 8 / 10), 0.0);

    Track once(RATE, RATE, false);
    addTone(once, 0.9, beep(0.3));
    EXPECT_EQ(once.size(), std::size_t(1.25 * RATE)) << "a one-shot grows to hold the tail";
    EXPECT_EQ(energy(once, 0, RATE / 10), 0.0);
}

TEST(Track, EchoAndFilterOfALoopWrapAroundTheSeam) {
    Track loop(RATE, RATE, true);
    addTone(loop, 0.95, beep(0.02));
    loop.echo(RATE / 10, 0.5, 0.5);  // the first repeat falls past the end
    EXPECT_GT(energy(loop, RATE / 20, RATE / 10 + RATE / 20), 0.1);

    // A filtered loop is the same whichever lap it is heard on: from its last
    // sample to its first it moves no more than anywhere within it.
    Track square(RATE, RATE, true);
    for (std::size_t i = 0; i < square.size(); ++i) {
        double v = i < square.size() / 2 ? 1.0 : -1.0;
        square.add(i, v, v);
    }
    square.lowpass(200);
    const auto& s = square.channel(0);
    double inside = 0;
    for (std::size_t i = 1; i < s.size(); ++i) inside = std::max(inside, double(std::fabs(s[i] - s[i - 1])));
    EXPECT_LE(std::fabs(s.front() - s.back()), inside * 1.001);
}

TEST(Notes, NamesNumbersAndChords) {
    struct Case {
        const char* name;
        int number;  // -1: not a note
    } cases[] = {{"A4", 69}, {"C4", 60}, {"Bb3", 58}, {"F#5", 78}, {"C0", 12},
                 {"H4", -1}, {"C9", -1}, {"C", -1},   {"c4", -1}, {"C#", -1}, {"E44", -1}};
    for (const auto& c : cases) {
        auto n = noteNumber(c.name);
        EXPECT_EQ(n.value_or(-1), c.number) << c.name;
        if (n) {
            EXPECT_EQ(noteNumber(noteName(*n)), n) << c.name << " round trip";
        }
    }
    EXPECT_NEAR(noteHz(69), 440.0, 1e-9);
    EXPECT_NEAR(noteHz(57), 220.0, 1e-9);

    EXPECT_EQ(chordNotes("Am", 4), (std::vector<int>{69, 72, 76}));
    EXPECT_EQ(chordNotes("G7", 3), (std::vector<int>{55, 59, 62, 65}));
    EXPECT_EQ(chordNotes("Bbmaj7", 2), (std::vector<int>{46, 50, 53, 57}));
    EXPECT_FALSE(chordNotes("Am9", 4));
    EXPECT_FALSE(chordNotes("X", 4));
}

TEST(Notes, FigureFillsEachBarOfEachRoot) {
    EXPECT_EQ(figure("A2 C3:2", "R:8 O:4 F:2 -:2"),
              "A2:8 A3:4 E3:2 -:2 | C3:8 C4:4 G3:2 -:2 | C3:8 C4:4 G3:2 -:2 | ");
    EXPECT_THROW(figure("H2", "R:16"), std::invalid_argument);
    EXPECT_THROW(figure("A2:x", "R:16"), std::invalid_argument);
    EXPECT_THROW(figure("A2:0", "R:16"), std::invalid_argument);
    EXPECT_THROW(figure("A2", "X:16"), std::invalid_argument);
}

TEST(Song, LastsExactlyItsStepsAndPlaysEveryPart) {
    Song song{.name = "two_bars", .bpm = 120, .parts = {
        {.name = "lead", .sound = beep(0), .notes = "A4:16 | -:8 C5:8 |", .legato = 1.0},
        {.name = "drums", .kind = PartKind::Drums, .notes = "k...s...k...s... | k...s...k...s... |"},
    }};
    Track t = render(song, RATE);
    EXPECT_EQ(t.size(), std::size_t(4 * RATE)) << "two bars of 4/4 at 120 bpm";
    EXPECT_TRUE(t.loops());
    EXPECT_GT(energy(t, 0, t.size()), 1.0);

    song.loop = false;
    EXPECT_GT(render(song, RATE).size(), std::size_t(4 * RATE)) << "a one-shot keeps its tail";
}

TEST(Song, BadTablesAreRefusedNamingSongPartAndToken) {
    struct Case {
        PartKind kind;
        const char* notes;
        const char* message;
    } cases[] = {
        {PartKind::Melody, "A4:15 | A4:16", "tune: lead: \"|\" at step 15: bar line 15 steps into a bar"},
        {PartKind::Melody, "A4:16 H4:16", "tune: lead: \"H4:16\" at step 16: not a note"},
        {PartKind::Melody, "A4:0 A4:32", "tune: lead: \"A4:0\" at step 0: length must be a whole number of steps"},
        {PartKind::Melody, "A4:x A4:32", "tune: lead: \"A4:x\" at step 0: length must be a whole number of steps"},
        {PartKind::Arpeggio, "Am:16 Q:16", "tune: lead: \"Q:16\" at step 16: not a chord"},
        {PartKind::Drums, "k...s...k...s...k...s...k...x...", "tune: lead: \"k...s...k...s...k...s...k...x...\" at step 28: 'x' is not a drum (k s h o c t K S C)"},
        {PartKind::Melody, "A4:16", "tune: lead lasts 16 steps, bass 32"},
    };
    for (const auto& c : cases) {
        Song song{.name = "tune", .parts = {
            {.name = "bass", .sound = beep(0), .notes = "A2:32"},
            {.name = "lead", .kind = c.kind, .sound = beep(0), .notes = c.notes},
        }};
        try {
            render(song, RATE);
            ADD_FAILURE() << c.notes << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(Wav, WritesAStereoHeaderThatMatchesAndClampsLoudSamples) {
    Track t(44100, 2, false);
    t.add(0, 2.0, 0.5);
    t.add(1, -2.0, 0.0);
    auto path = std::filesystem::path(testing::TempDir()) / "synth_clamp.wav";
    writeWav(path, t);
    std::ifstream file(path, std::ios::binary);
    std::string b{std::istreambuf_iterator<char>(file), {}};
    ASSERT_EQ(b.size(), 44u + 8u);
    auto u16 = [&](std::size_t at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); };
    auto u32 = [&](std::size_t at) { return uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16; };
    EXPECT_EQ(u16(22), 2) << "channels";
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u32(28), 44100u * 4) << "byte rate";
    EXPECT_EQ(u16(32), 4) << "block align";
    EXPECT_EQ(u32(40), 8u) << "data size";
    // Left and right interleaved, frame by frame.
    EXPECT_EQ(int16_t(u16(44)), 32767) << "too loud is clamped, not wrapped round";
    EXPECT_EQ(int16_t(u16(46)), 16384);
    EXPECT_EQ(int16_t(u16(48)), -32767);
    EXPECT_EQ(int16_t(u16(50)), 0);
    std::filesystem::remove(path);

    EXPECT_THROW(writeWav("/nonexistent-dir/x.wav", t), std::runtime_error);
}
