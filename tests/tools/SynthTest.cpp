// The synth's pieces: looping tracks, note tables and the WAV writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "Catalogue.hpp"
#include "Loudness.hpp"
#include "Notes.hpp"
#include "Ogg.hpp"
#include "Song.hpp"
#include "Voice.hpp"
#include "Wav.hpp"
#include "songs/Songs.hpp"

using namespace synth;

namespace {

// At this rate a tenth of a second is 800 frames, so the times used below fall on whole frames.
constexpr int TEST_RATE = 8000;

// The sum of squares over both channels for frames from `from` up to but not including `to`. It is
// not divided by the length, and untouched frames give exactly 0, so silence can be tested with
// EXPECT_EQ.
double energy(const Track& t, std::size_t from, std::size_t to) {
    double sum = 0;
    for (int c = 0; c < 2; ++c)
        for (std::size_t i = from; i < to; ++i) sum += double(t.channel(c)[i]) * t.channel(c)[i];
    return sum;
}

// The release comes after `seconds`, so beep(0.3) sounds for 0.35 s. The songs below use beep(0)
// as an instrument's sound, with the lengths given in the note table.
Tone beep(double seconds) {
    return {.wave = Wave::Triangle,
            .fromHz = 440,
            .seconds = seconds,
            .env = {.attack = 0.001, .decay = 0.01, .sustain = 1.0, .release = 0.05}};
}

}  // namespace

TEST(Track, ANoteRingingAtTheEndOfALoopCarriesOnAtItsStart) {
    Track loop(TEST_RATE, TEST_RATE, true);  // one second
    // The tone runs from 0.9 s to 1.25 s, so on the one-second loop its last quarter second lands
    // on 0 to 0.25 s. That is why the silent stretch is looked for between 0.25 s and 0.8 s.
    addTone(loop, 0.9, beep(0.3));
    EXPECT_EQ(loop.size(), std::size_t(TEST_RATE)) << "a loop never grows";
    EXPECT_GT(energy(loop, 0, TEST_RATE / 10), 1.0) << "the part past the end lands at the start";
    EXPECT_EQ(energy(loop, TEST_RATE / 4, TEST_RATE * 8 / 10), 0.0);

    Track once(TEST_RATE, TEST_RATE, false);
    addTone(once, 0.9, beep(0.3));
    // 0.9 s of start, 0.3 s of tone and 0.05 s of release: 10000 frames, where the track began
    // with 8000.
    EXPECT_EQ(once.size(), std::size_t(1.25 * TEST_RATE)) << "a one-shot grows to hold the tail";
    EXPECT_EQ(energy(once, 0, TEST_RATE / 10), 0.0);
}

TEST(Track, EchoAndFilterOfALoopWrapAroundTheSeam) {
    Track loop(TEST_RATE, TEST_RATE, true);
    addTone(loop, 0.95, beep(0.02));
    loop.echo(TEST_RATE / 10, 0.5, 0.5);  // the first repeat falls past the end
    // The beep itself ends at 1.02 s, which is 0.02 s into the loop. Its repeat, 0.1 s later,
    // starts at 1.05 s, so the window from 0.05 s to 0.15 s holds the echo and none of the direct
    // sound.
    EXPECT_GT(energy(loop, TEST_RATE / 20, TEST_RATE / 10 + TEST_RATE / 20), 0.1);

    // A filtered loop is the same whichever lap it is heard on: from its last
    // sample to its first it moves no more than anywhere within it.
    Track square(TEST_RATE, TEST_RATE, true);
    // Half a lap up and half down gives two equal jumps, one in the middle and one across the
    // seam. A filter that started from rest, not from the end of the lap, would leave a different
    // step at the seam.
    for (std::size_t i = 0; i < square.size(); ++i) {
        double v = i < square.size() / 2 ? 1.0 : -1.0;
        square.add(i, v, v);
    }
    square.lowpass(200);
    const auto& s = square.channel(0);
    double inside = 0;
    // The largest step between neighbours within the lap is the yardstick for the step from last
    // sample to first; the factor 1.001 allows for rounding.
    for (std::size_t i = 1; i < s.size(); ++i) inside = std::max(inside, double(std::fabs(s[i] - s[i - 1])));
    EXPECT_LE(std::fabs(s.front() - s.back()), inside * 1.001);
}

// A sine of `hz` at `amplitude` on each side for `seconds`, then `silence` seconds of nothing.
Track sine(double hz, double left, double right, double seconds, double silence = 0.0) {
    const int rate = 48000;
    // The track is sized for the silence as well, and the loop below writes only the sounding
    // part: 5 s and 5 s make 480000 frames, of which 240000 are filled.
    Track t(rate, std::size_t((seconds + silence) * rate), false);
    for (std::size_t i = 0; i < std::size_t(seconds * rate); ++i) {
        double v = std::sin(2.0 * 3.141592653589793 * hz * double(i) / rate);
        t.add(i, v * left, v * right);
    }
    return t;
}

// The expected figures follow from power. Two equal sides carry twice the power of one, which is
// 3.01 dB, so the tone reads -3.01 on one side and 0 on both; a tenth of the amplitude takes off
// 20 dB.
TEST(Loudness, MeasuresReferenceTonesAsTheStandardDoes) {
    struct Case {
        const char* what;
        Track track;
        double lufs, within;
    } cases[] = {
        // The standard's own check: a full-scale 997 Hz tone on one side reads -3.01.
        {"1 kHz, left only", sine(997, 1, 0, 5), -3.01, 0.05},
        {"1 kHz, both sides", sine(997, 1, 1, 5), 0.0, 0.05},
        {"1 kHz, 20 dB down", sine(997, 0.1, 0.1, 5), -20.0, 0.05},
        // The head's shelf lifts the top by 4 dB; the high-pass all but drops rumble
        // (both against 1 kHz, which the filters themselves lift by 0.69 dB).
        {"10 kHz", sine(10000, 1, 1, 5), 3.35, 0.05},
        {"20 Hz", sine(20, 1, 1, 5), -13.97, 0.1},
        // Gated: the silence that follows a sound does not count (ungated it
        // would read -3), only the three blocks that reach into it in part.
        {"1 kHz, then as long again of silence", sine(997, 1, 1, 5, 5), -0.13, 0.02},
        // Shorter than a block: measured over its own length.
        {"1 kHz for 50 ms", sine(997, 1, 1, 0.05), 0.0, 0.2},
    };
    // The gated case worked out: blocks last 400 ms and start every 100 ms, so 47 lie wholly
    // within the 5 s tone and three more hold 75, 50 and 25 percent of it. The mean power is 48.5
    // / 50 = 0.97, which is -0.13 dB.
    for (auto& c : cases) EXPECT_NEAR(integratedLoudness(c.track), c.lufs, c.within) << c.what;
    // Silence has no finite loudness. isinf takes either sign, so the test does not pin down which
    // one.
    EXPECT_TRUE(std::isinf(integratedLoudness(Track(48000, 48000, false)))) << "silence";
}

TEST(Loudness, LevelBringsASoundToTheTargetOrSaysWhyNot) {
    Track tone = sine(440, 0.5, 0.5, 2);
    level(tone, "tone");
    EXPECT_NEAR(integratedLoudness(tone), LOUDNESS_TARGET, 0.01);

    // One spike in a quiet hiss: at the target loudness the spike would clip.
    Track spiky = sine(440, 0.01, 0.01, 2);
    spiky.add(1000, 0.9, 0.9);
    try {
        // The quiet tone at 0.01 reads near -40 LUFS, so reaching -16 takes about 24 dB, or some
        // 16 times the amplitude. That would put the 0.9 spike at around 14, far past full scale.
        level(spiky, "spiky");
        ADD_FAILURE() << "a sound that would clip was levelled";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("spiky: at -16 LUFS it would peak at"), std::string::npos) << e.what();
    }
    Track silent(TEST_RATE, 100, false);
    // No gain brings silence to a target, so level() has to refuse it.
    EXPECT_THROW(level(silent, "silent"), std::runtime_error);
}

TEST(Stereo, PansWidthsAndCrossedEchoesPlaceSoundsLeftAndRight) {
    // Gives the energy of the left, that of the right, and their correlation: 1 when both sides
    // have the same shape, 0 when they are unrelated. With one side silent the last is 0 / 0, not
    // a number.
    auto sides = [](const Track& t) {
        double l = 0, r = 0, lr = 0;
        for (std::size_t i = 0; i < t.size(); ++i) {
            l += double(t.channel(0)[i]) * t.channel(0)[i];
            r += double(t.channel(1)[i]) * t.channel(1)[i];
            lr += double(t.channel(0)[i]) * t.channel(1)[i];
        }
        return std::array<double, 3>{l, r, lr / std::sqrt(l * r)};
    };
    const struct {
        double pan, width;
        double rightOverLeft;  // energy
        double correlation;
    } cases[] = {
        {0.0, 0.0, 1.0, 1.0},                         // in the middle, the same both sides and at its own level
        {0.5, 0.0, 5.83, 1.0},                        // equal power: cos and sin of 3/8 of a half turn
        {-1.0, 0.0, 0.0, 1.0}, {0.0, 1.0, 1.0, 0.0},  // a different hiss each side, each as loud
        {0.0, 0.5, 1.0, 0.71},
    };
    // The 5.83 comes from the pan angle: pan 0.5 is three quarters of the way from left to right,
    // 67.5 degrees of 90, and the energy ratio is the square of its tangent, 2.414 squared.
    for (const auto& c : cases) {
        Track t(TEST_RATE, TEST_RATE, false);
        Tone hiss{.wave = Wave::Noise,
                  .fromHz = TEST_RATE,
                  .seconds = 0.9,
                  .env = {.attack = 0.001, .sustain = 1.0},
                  .gain = 0.5,
                  .pan = c.pan,
                  .width = c.width};
        addTone(t, 0, hiss);
        auto [l, r, corr] = sides(t);
        // Hard left must leave the right at exactly zero. The loop then moves on, as the
        // correlation means nothing with a silent side.
        if (c.rightOverLeft == 0.0) {
            EXPECT_EQ(r, 0.0) << c.pan;
            continue;
        }
        // These are measurements on noise, so they are held to a tolerance: a tenth of the
        // expected ratio, and 0.06 for the correlation.
        EXPECT_NEAR(r / l, c.rightOverLeft, c.rightOverLeft * 0.1) << c.pan << " " << c.width;
        EXPECT_NEAR(corr, c.correlation, 0.06) << c.pan << " " << c.width;
    }
    // Cos and sin of 45 degrees are 0.707 each; the gains must be scaled so that the centre comes
    // out at 1.
    auto [l, r] = panGains(0.0);
    EXPECT_DOUBLE_EQ(l, 1.0) << "a centred sound keeps its level";
    EXPECT_DOUBLE_EQ(r, 1.0);

    // A click on the left, echoed crossed: the first repeat comes from the right.
    Track echo(TEST_RATE, 0, false);
    echo.add(0, 1.0, 0.0);
    // The repeats are 100 frames apart. The first has the full level of 1.0 on the other side, and
    // the next is halved by the 0.5 and crosses back, so it is found on the left at frame 200.
    echo.echo(100, 0.5, 1.0, true);
    EXPECT_FLOAT_EQ(echo.channel(1)[100], 1.0f);
    EXPECT_FLOAT_EQ(echo.channel(0)[100], 0.0f);
    EXPECT_FLOAT_EQ(echo.channel(0)[200], 0.5f) << "and the next from the left again";
}

TEST(Notes, NamesNumbersAndChords) {
    // The numbers count semitones, 12 to an octave, with C0 at 12. Bb3 is 12 * 4 + 10 = 58 and F#5
    // is 12 * 6 + 6 = 78. The refused names include a missing octave, a small letter and an octave
    // out of range.
    struct Case {
        const char* name;
        int number;  // -1: not a note
    } cases[] = {{"A4", 69}, {"C4", 60}, {"Bb3", 58}, {"F#5", 78}, {"C0", 12}, {"H4", -1},
                 {"C9", -1}, {"C", -1},  {"c4", -1},  {"C#", -1},  {"E44", -1}};
    for (const auto& c : cases) {
        auto n = noteNumber(c.name);
        EXPECT_EQ(n.value_or(-1), c.number) << c.name;
        if (n) {
            // Numbers are compared, not names: 58 can be spelled Bb3 or A#3, and noteName() can
            // return just one of them.
            EXPECT_EQ(noteNumber(noteName(*n)), n) << c.name << " round trip";
        }
    }
    EXPECT_NEAR(noteHz(69), 440.0, 1e-9);
    // Twelve semitones below A4 is half its frequency.
    EXPECT_NEAR(noteHz(57), 220.0, 1e-9);

    // The second argument is the octave of the root, and the rest are semitones above it: a minor
    // chord adds 3 and 7, a seventh 4, 7 and 10, a major seventh 4, 7 and 11. So G7 on 55 gives
    // 55, 59, 62, 65.
    EXPECT_EQ(chordNotes("Am", 4), (std::vector<int>{69, 72, 76}));
    EXPECT_EQ(chordNotes("G7", 3), (std::vector<int>{55, 59, 62, 65}));
    EXPECT_EQ(chordNotes("Bbmaj7", 2), (std::vector<int>{46, 50, 53, 57}));
    EXPECT_FALSE(chordNotes("Am9", 4));
    EXPECT_FALSE(chordNotes("X", 4));
}

TEST(Notes, FigureFillsEachBarOfEachRoot) {
    // The pattern fills one bar of 16 steps (8 + 4 + 2 + 2) and is written out for each bar of
    // each root: A2 has no length and gets one bar, C3:2 gets two. R is the root, O the octave
    // above, F the fifth above, so on A2 they give A2, A3 and E3, and the dash stays a rest.
    EXPECT_EQ(figure("A2 C3:2", "R:8 O:4 F:2 -:2"), "A2:8 A3:4 E3:2 -:2 | C3:8 C4:4 G3:2 -:2 | C3:8 C4:4 G3:2 -:2 | ");
    // Refused in turn: a root that is no note, a length that is no number, a length of zero, and a
    // pattern letter with no meaning.
    EXPECT_THROW(figure("H2", "R:16"), std::invalid_argument);
    EXPECT_THROW(figure("A2:x", "R:16"), std::invalid_argument);
    EXPECT_THROW(figure("A2:0", "R:16"), std::invalid_argument);
    EXPECT_THROW(figure("A2", "X:16"), std::invalid_argument);
}

TEST(Song, LastsExactlyItsStepsAndPlaysEveryPart) {
    Song song{.name = "two_bars",
              .bpm = 120,
              .instruments = {
                  {.name = "lead", .sound = beep(0), .notes = "A4:16 | -:8 C5:8 |", .legato = 1.0},
                  {.name = "drums", .kind = TableKind::Drums, .notes = "k...s...k...s... | k...s...k...s... |"},
              }};
    Track t = render(song, TEST_RATE);
    // A step is a quarter of a beat, 0.125 s at 120 bpm, so the 32 steps last 4 s. As a loop the
    // track keeps that length, and the release of the last note does not extend it.
    EXPECT_EQ(t.size(), std::size_t(4 * TEST_RATE)) << "two bars of 4/4 at 120 bpm";
    EXPECT_TRUE(t.loops());
    EXPECT_GT(energy(t, 0, t.size()), 1.0);

    song.loop = false;
    // The closing C5 is held to step 32, so its release falls after the 4 s and makes the one-shot
    // longer.
    EXPECT_GT(render(song, TEST_RATE).size(), std::size_t(4 * TEST_RATE)) << "a one-shot keeps its tail";
}

TEST(Song, BadTablesAreRefusedNamingSongPartAndToken) {
    struct Case {
        TableKind kind;
        const char* notes;
        const char* message;
    } cases[] = {
        {TableKind::Melody, "A4:15 | A4:16", "tune: lead: \"|\" at step 15: bar line 15 steps into a bar"},
        {TableKind::Melody, "A4:16 H4:16", "tune: lead: \"H4:16\" at step 16: not a note"},
        {TableKind::Melody, "A4:0 A4:32", "tune: lead: \"A4:0\" at step 0: length must be a whole number of steps"},
        {TableKind::Melody, "A4:x A4:32", "tune: lead: \"A4:x\" at step 0: length must be a whole number of steps"},
        {TableKind::Arpeggio, "Am:16 Q:16", "tune: lead: \"Q:16\" at step 16: not a chord"},
        {TableKind::Drums, "k...s...k...s...k...s...k...x...",
         "tune: lead: \"k...s...k...s...k...s...k...x...\" at step 28: 'x' is not a drum (k s h o c t K S C)"},
        {TableKind::Melody, "A4:16", "tune: lead lasts 16 steps, bass 32"},
    };
    // The bass is a correct table of 32 steps in each case, so the fault lies with the lead. The
    // texts are compared whole, and a change of wording in render() has to be made here too. In a
    // drum table each character is one step, which puts the x at step 28.
    for (const auto& c : cases) {
        Song song{.name = "tune",
                  .instruments = {
                      {.name = "bass", .sound = beep(0), .notes = "A2:32"},
                      {.name = "lead", .kind = c.kind, .sound = beep(0), .notes = c.notes},
                  }};
        try {
            render(song, TEST_RATE);
            ADD_FAILURE() << c.notes << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

namespace {

// Both leave the notes empty, to be supplied either by the song's sections or by assigning a table
// afterwards.
Instrument melody(const char* name) { return {.name = name, .sound = beep(0), .legato = 1.0}; }
Instrument drums() { return {.name = "drums", .kind = TableKind::Drums}; }

}  // namespace

TEST(Song, SectionsPlayInFormOrderExactlyAsTheWholeTablesWould) {
    Song parts{.name = "tune",
               .bpm = 150,
               .instruments = {melody("lead"), melody("bass"), drums()},
               .sections = {{"A", {{"lead", "A4:8 C5:8"}, {"bass", "A2:16"}, {"drums", "k...s...k...s..."}}},
                            {"break", {{"bass", "F2:16"}}}},
               .form = "A break A A"};
    Song whole{.name = "tune", .bpm = 150, .instruments = {melody("lead"), melody("bass"), drums()}};
    // The break has a table for the bass alone, so here the lead's second bar is written as a rest
    // of 16 steps and the drums' as sixteen dots.
    whole.instruments[0].notes = "A4:8 C5:8 | -:16 | A4:8 C5:8 | A4:8 C5:8";
    whole.instruments[1].notes = "A2:16 | F2:16 | A2:16 | A2:16";
    whole.instruments[2].notes = "k...s...k...s... ................ k...s...k...s... k...s...k...s...";
    const Track a = render(parts, TEST_RATE), b = render(whole, TEST_RATE);
    // Four sections of 16 steps: A, break, A, A. The samples below are compared for exact
    // equality, without a tolerance.
    EXPECT_EQ(steps(parts), 64);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_TRUE(a.channel(0) == b.channel(0) && a.channel(1) == b.channel(1))
        << "a part a section leaves out rests there, and nothing else changes";

    // Cutting the whole song into sections and playing them back in order changes nothing.
    Song cut = whole;
    // Each entry gives a name, the first bar counted from 0, and the number of bars, so "rest"
    // takes the third and fourth bars. Together the three cover the four bars with no gap or
    // overlap.
    divide(cut, {{"one", 0, 1}, {"two", 1, 1}, {"rest", 2, 2}});
    cut.form = "one two rest";
    const Track c = render(cut, TEST_RATE);
    EXPECT_TRUE(c.channel(0) == b.channel(0) && c.channel(1) == b.channel(1));
}

TEST(Song, BadSectionsAreRefusedNamingWhatIsWrong) {
    struct Case {
        std::vector<Section> sections;
        const char* form;
        const char* message;
    } cases[] = {
        {{{"A", {{"lead", "A4:16"}}}}, "A B", "tune: form: no section \"B\""},
        {{{"A", {{"leed", "A4:16"}}}}, "A", "tune: section A: no part \"leed\""},
        {{{"A", {{"lead", "A4:16"}, {"drums", "k..."}}}}, "A", "tune: section A: drums lasts 4 steps, lead 16"},
        {{{"A", {{"lead", "A4:8"}}}}, "A", "tune: section A: 8 steps is not a whole number of bars"},
        {{{"A", {{"lead", "A4:16 H4:16"}}}}, "A", "tune: lead in A: \"H4:16\" at step 16: not a note"},
        {{{"A", {}}}, "A", "tune: section A: plays nothing"},
        {{{"A", {{"lead", "A4:16"}}}}, "", "tune: form: names no section"},
    };
    // A part that a section leaves out just rests, so the cases without drums are refused for the
    // reason in their message and not for the missing table.
    for (const auto& c : cases) {
        Song song{.name = "tune", .instruments = {melody("lead"), drums()}, .sections = c.sections, .form = c.form};
        try {
            render(song, TEST_RATE);
            ADD_FAILURE() << c.message << ": accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    Song own{.name = "tune", .instruments = {melody("lead")}, .sections = {{"A", {{"lead", "A4:16"}}}}, .form = "A"};
    // The sections and the form are valid by themselves; what is refused is a part with two
    // sources for its notes.
    own.instruments[0].notes = "A4:16";
    EXPECT_THROW(render(own, TEST_RATE), std::invalid_argument) << "a part with a table of its own as well";

    Song across{.name = "tune", .instruments = {melody("lead")}};
    // C5 runs from step 8 to step 24, across step 16 where the one-bar section A ends, so divide()
    // must refuse to split it.
    across.instruments[0].notes = "A4:8 C5:16 E5:8";
    try {
        divide(across, {{"A", 0, 1}});
        ADD_FAILURE() << "a note cut in two";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "tune: lead: \"C5\" at step 8 runs across the start or end of section A");
    }
}

TEST(Song, EveryStageTuneHasAnAAndABPartABreakAndABuild) {
    for (Song (*make)() : {songs::coast, songs::caves, songs::city, songs::fortress, songs::storm, songs::base}) {
        const Song song = make();
        SCOPED_TRACE(song.name);
        // The spaces at both ends let the first and last names match the padded patterns, and they
        // make a name match as a whole word: "A B" becomes " A B ", in which " A " and " B " are
        // both found.
        std::string form = " " + song.form + " ";
        for (const char* name : {" A ", " B ", " break ", " build "})
            EXPECT_NE(form.find(name), std::string::npos) << "no" << name << "in the form";
        // The break lets the tune breathe: no lead and no backbeat.
        auto brk = std::find_if(song.sections.begin(), song.sections.end(), [](auto& s) { return s.name == "break"; });
        // Has to be an ASSERT: the next line reads through brk, which must not happen at the end
        // of the list.
        ASSERT_NE(brk, song.sections.end());
        for (const auto& [part, table] : brk->tables) EXPECT_NE(part, "lead");
    }
}

TEST(Ogg, AnUnwritablePlaceIsAnError) {
    Track t(44100, 100, false);
    // The folder does not exist, so the file cannot be created, and the caller must hear of it
    // through an exception.
    EXPECT_THROW(writeOgg("/nonexistent-dir/x.ogg", t), std::runtime_error);
}

TEST(Wav, WritesAStereoHeaderThatMatchesAndClampsLoudSamples) {
    Track t(44100, 2, false);
    // Twice full scale in both directions, to reach the limits, beside a half and a zero that must
    // pass through unclamped.
    t.add(0, 2.0, 0.5);
    t.add(1, -2.0, 0.0);
    auto path = std::filesystem::path(testing::TempDir()) / "synth_clamp.wav";
    writeWav(path, t);
    std::ifstream file(path, std::ios::binary);
    std::string b{std::istreambuf_iterator<char>(file), {}};
    // 44 bytes of header, then 2 frames of 2 channels at 2 bytes each. It is an ASSERT because the
    // reads below index the bytes up to the last one.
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
    // Full scale is 32767 in both directions: 0.5 gives 16383.5, rounded to 16384, and the clamped
    // -2.0 gives -32767, not -32768.
    EXPECT_EQ(int16_t(u16(46)), 16384);
    EXPECT_EQ(int16_t(u16(48)), -32767);
    EXPECT_EQ(int16_t(u16(50)), 0);
    std::filesystem::remove(path);

    EXPECT_THROW(writeWav("/nonexistent-dir/x.wav", t), std::runtime_error);
}
