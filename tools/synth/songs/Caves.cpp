/*
 * Builds a slow piece in E minor, with a flute line over bell arpeggios, bass and sparse drums.
 * Twelve bars are written out and cut into an A of eight and a B of four, then a break and a build
 * are added as separate tables. The form brings A and B back after them.
 */
#include "Instruments.hpp"
#include "Notes.hpp"
#include "songs/Form.hpp"
#include "songs/Songs.hpp"

namespace synth::songs {

Song caves() {
    using namespace instruments;
    // At 90 beats a minute a step lasts about 0.167 s, so the lead's echo comes after half a
    // second and that of the drips after a full one. The filter sits below the default of 7000 Hz,
    // for a duller sound.
    Song song{
        .name = "music_caves",
        .bpm = 90,
        .lowpassHz = 5000,
        .instruments =
            {
                {.name = "lead",
                 .sound = FLUTE,
                 .notes = "B4:8 G4:4 E4:4 | F#4:4 G4:4 A4:4 B4:4 | C5:12 B4:2 A4:2 | G4:8 E4:8 |"
                          "A4:8 C5:4 E5:4 | D5:4 C5:4 B4:4 A4:4 | B4:12 A4:2 F#4:2 | D#4:8 F#4:8 |"
                          "E5:8 D5:4 B4:4 | C5:8 E5:4 G5:4 | F#5:8 E5:4 C5:4 | D#5:8 B4:4 -:4 |",
                 .legato = 0.95,
                 .echo = {.steps = 3, .feedback = 0.45, .wet = 0.4}},
                {.name = "drips",
                 .kind = TableKind::Arpeggio,
                 .sound = BELL,
                 .notes = "Em:16 | Em:16 | C:16 | C:16 | Am:16 | Am:16 | B:16 | B:16 |"
                          "Em:16 | C:16 | Am:16 | B:16 |",
                 .legato = 0.6,
                 .volume = 0.7,
                 .echo = {.steps = 6, .feedback = 0.35, .wet = 0.35}},
                {.name = "bass",
                 .sound = BASS,
                 .notes = figure("E2:2 C2:2 A2:2 B2:2 E2 C2 A2 B2", "R:4 -:2 R:2 F:4 O:4")},
                {.name = "drums",
                 .kind = TableKind::Drums,
                 .notes = "k.....h.s.....hh | k.....h.s.....hh | k.....h.s.....hh | k.....h.s.....ht |"
                          "k.....h.s.....hh | k.....h.s.....hh | k.....h.s.....hh | k.....h.s...t.tt |"
                          "k.....h.s.....hh | k.....h.s.....hh | k.....h.s.....hh | k.....h.s...t.tt |",
                 .volume = 0.55},
            },
    };
    // The cuts differ in length, and together they must cover the twelve bars written above.
    divide(song, {{"A", 0, 8}, {"B", 8, 4}});
    addBreakParts(song);
    // A chord of 32 steps spans two bars, so four of them fill eight bars, as do the drips with
    // their 64 steps of rest. This makes the break twice as long as B.
    song.sections.push_back({"break",
                             {
                                 {"pad", "Em:32 | C:32 | Am:32 | B:32 |"},
                                 {"drips", "-:64 | Am:16 | C:16 | Am:16 | B:16 |"},
                                 {"bass", figure("E2:2 C2:2 A2:2 B2:2", "R:12 F:4")},
                                 {"drums", BREAK_DRUMS},
                             }});
    // Harmony and bass roots move together, one bar each, and stay on B for the last two.
    song.sections.push_back({"build",
                             {
                                 {"drips", "Am:16 | C:16 | B:16 | B:16 |"},
                                 {"bass", figure("A2 C2 B2 B2", "R:2 R:2 R:2 R:2 O:2 R:2 O:2 R:2")},
                                 {"drums", BUILD_DRUMS},
                                 {"riser", BUILD_RISE},
                             }});
    // Three rounds of A and B at twelve bars, plus 8 and 4, make 48 bars, or 128 seconds at this
    // tempo.
    song.form = "A B A B break build A B";
    seat(song);
    return song;
}

}  // namespace synth::songs
