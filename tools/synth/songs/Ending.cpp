/*
 * Builds a twelve-bar tune from one note table per instrument, cuts it into an eight-bar A and a
 * four-bar B, then adds a break and a build with tables of their own. Instruments, sections and
 * form refer to each other by name, so renaming an instrument also means changing its section
 * entries and its case in seat. All steps change one local Song, which is returned by value.
 */
#include "Instruments.hpp"
#include "Notes.hpp"
#include "songs/Form.hpp"
#include "songs/Songs.hpp"

namespace synth::songs {

Song ending() {
    using namespace instruments;
    // A bar is 16 steps and each table fills the same twelve bars: the lead's first bar is
    // 4+4+6+2. Adjacent string literals join into one table, so the bar sign closing each piece
    // keeps the bars apart.
    Song song{
        .name = "music_ending",
        .bpm = 96,
        .lowpassHz = 6000,
        .instruments =
            {
                {.name = "lead",
                 .sound = SOFT_LEAD,
                 .notes = "A4:4 C5:4 F5:6 E5:2 | E5:4 D5:4 C5:8 | D5:4 F5:4 A5:6 G5:2 | F5:8 D5:8 |"
                          "C5:4 F5:4 A5:4 C6:4 | Bb5:4 A5:4 G5:8 | F5:4 G5:4 A5:4 Bb5:4 | C6:12 -:4 |"
                          "D6:6 C6:2 Bb5:4 F5:4 | E5:6 F5:2 G5:8 | A5:6 G5:2 F5:4 D5:4 | E5:8 G4:8 |",
                 .legato = 0.92,
                 .echo = {.steps = 3, .feedback = 0.35, .wet = 0.3}},
                {.name = "pad",
                 .kind = TableKind::Chords,
                 .sound = PAD,
                 .notes = "F:16 | C:16 | Dm:16 | Bb:16 | F:16 | C7:16 | Bb:16 | C:16 | Bb:16 | C:16 | Dm:16 | C:16 |",
                 .legato = 0.95},
                {.name = "arpeggio",
                 .kind = TableKind::Arpeggio,
                 .sound = BELL,
                 .notes = "F:16 | C:16 | Dm:16 | Bb:16 | F:16 | C7:16 | Bb:16 | C:16 | Bb:16 | C:16 | Dm:16 | C:16 |",
                 .octave = 5,
                 .legato = 0.7,
                 .volume = 0.5},
                {.name = "bass",
                 .sound = BASS,
                 .notes = figure("F2 C2 D2 Bb1 F2 C2 Bb1 C2 Bb1 C2 D2 C2", "R:4 F:4 O:4 F:4")},
                {.name = "drums",
                 .kind = TableKind::Drums,
                 .notes = "C...h...s...h... | k...h...s...h.h. | k...h...s...h... | k...h...s...h.h. |"
                          "k...h...s...h... | k...h...s...h.h. | k...h...s...h... | k...h...s.t.t.t. |"
                          "C...h...s...h... | k...h...s...h.h. | k...h...s...h... | k...h...s...hhh. |",
                 .volume = 0.5},
            },
    };
    // Bars count from zero, given as start and length: A takes bars 0 to 7, B takes 8 to 11.
    divide(song, {{"A", 0, 8}, {"B", 8, 4}});
    // A pad is already present, so this appends just the riser that the build names.
    addBreakParts(song);
    // Eight bars, 128 steps: the arpeggio rests for 64 and enters at the fifth bar, together with
    // the first k hits of BREAK_DRUMS.
    song.sections.push_back({"break",
                             {
                                 {"pad", "Bb:16 | C:16 | Dm:16 | C:16 | Bb:16 | C:16 | F:16 | C:16 |"},
                                 {"arpeggio", "-:64 | Bb:16 | C:16 | F:16 | C7:16 |"},
                                 {"bass", figure("Bb1 C2 D2 C2 Bb1 C2 F2 C2", "R:12 F:4")},
                                 {"drums", BREAK_DRUMS},
                             }});
    song.sections.push_back({"build",
                             {
                                 {"arpeggio", "Bb:16 | C:16 | Bb:16 | C7:16 |"},
                                 {"bass", figure("Bb1 C2 Bb1 C2", "R:2 R:2 R:2 R:2 O:2 R:2 O:2 R:2")},
                                 {"drums", BUILD_DRUMS},
                                 {"riser", BUILD_RISE},
                             }});
    // Plays 8+4+8+4+8+4 = 36 bars.
    song.form = "A B break build A B";
    seat(song);
    return song;
}

}  // namespace synth::songs
