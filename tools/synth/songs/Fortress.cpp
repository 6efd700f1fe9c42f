/*
 * Assembles a sixteen-bar tune as parallel note tables, splits it into two eight-bar halves and
 * adds an eight-bar break and a four-bar build. The main tables are written once and repeated
 * through the form string, while the break and build carry tables for the instruments they name.
 * Horns hold the long chords, both in the main part and in the break.
 */
#include "Instruments.hpp"
#include "Notes.hpp"
#include "songs/Form.hpp"
#include "songs/Songs.hpp"

namespace synth::songs {

Song fortress() {
    using namespace instruments;
    // Tables must agree in total length, not in note lengths: horns hold Gm:32 where the arpeggio
    // writes Gm:16 twice. In the bass roots :2 counts bars, so 2+1+1+2+1+1+2+2+1+1+2 gives 16
    // bars; in the pattern after them the numbers are steps, 2+1+1+2+2+2+1+1+2+2, which makes one
    // bar of 16.
    Song song{
        .name = "music_fortress",
        .bpm = 140,
        .instruments =
            {
                {.name = "lead",
                 .sound = LEAD,
                 .notes = "G4:3 G4:1 D5:4 C5:3 Bb4:1 A4:4 | Bb4:3 C5:1 D5:4 G5:8 |"
                          "G5:3 F5:1 Eb5:4 D5:3 C5:1 Bb4:4 | C5:3 D5:1 Eb5:4 F5:8 |"
                          "G5:3 G5:1 Bb5:4 A5:3 G5:1 F5:4 | D5:3 Eb5:1 D5:4 Bb4:8 |"
                          "Eb5:3 F5:1 G5:4 Bb5:4 G5:4 | F#5:8 A5:4 D5:4 |"
                          "C5:4 Eb5:4 G5:4 C6:4 | Bb5:3 A5:1 G5:4 Eb5:8 |"
                          "D5:4 G5:4 Bb5:4 D6:4 | C6:3 Bb5:1 A5:4 G5:8 |"
                          "G5:3 Bb5:1 Eb6:4 D6:4 Bb5:4 | C6:3 A5:1 F5:4 A5:4 C6:4 |"
                          "D6:8 C6:4 A5:4 | F#5:8 D5:4 -:4 |",
                 .legato = 0.8,
                 .echo = {.steps = 2, .feedback = 0.2, .wet = 0.2}},
                {.name = "arpeggio",
                 .kind = TableKind::Arpeggio,
                 .sound = PLUCK,
                 .notes = "Gm:16 | Gm:16 | Eb:16 | F:16 | Gm:16 | Gm:16 | Eb:16 | D:16 |"
                          "Cm:16 | Cm:16 | Gm:16 | Gm:16 | Eb:16 | F:16 | D:16 | D7:16 |",
                 .volume = 0.7},
                {.name = "horns",
                 .kind = TableKind::Chords,
                 .sound = PAD,
                 .notes = "Gm:32 | Eb:16 | F:16 | Gm:32 | Eb:16 | D:16 |"
                          "Cm:32 | Gm:32 | Eb:16 | F:16 | D:32 |",
                 .legato = 0.95,
                 .volume = 0.8},
                {.name = "bass",
                 .sound = SYNTH_BASS,
                 .notes = figure("G2:2 Eb2 F2 G2:2 Eb2 D2 C2:2 G2:2 Eb2 F2 D2:2",
                                 "R:2 R:1 R:1 R:2 R:2 F:2 F:1 F:1 O:2 F:2")},
                {.name = "drums",
                 .kind = TableKind::Drums,
                 .notes = "C.h.S.hsK.h.S.ss | K.h.S.hsK.h.S.ss | K.h.S.hsK.h.S.ss | K.h.S.hsK.h.S.ss |"
                          "K.h.S.hsK.h.S.ss | K.h.S.hsK.h.S.ss | K.h.S.hsK.h.S.ss | K.h.S.hsKsssssss |"
                          "C.h.S.hsK.h.S.ss | K.h.S.hsK.h.S.ss | K.h.S.hsK.h.S.ss | K.h.S.hsK.h.S.ss |"
                          "K.h.S.hsK.h.S.ss | K.h.S.hsK.h.S.ss | K.h.S.hsK.h.S.ss | K.t.t.t.Ksssssss |",
                 .volume = 0.65},
            },
    };
    // The last number is a length, not an end bar: B starts at bar 8 and runs through bar 15.
    divide(song, {{"A", 0, 8}, {"B", 8, 8}});
    // The check is for the name pad, which horns does not meet, so a pad is appended along with
    // the riser.
    addBreakParts(song);
    // Four horn chords of 32 steps, 64 steps of rest plus four arpeggio chords of 16, and four
    // bass roots of two bars each all come to 128 steps, the eight bars of BREAK_DRUMS.
    song.sections.push_back({"break",
                             {
                                 {"horns", "Cm:32 | Gm:32 | Eb:32 | D:32 |"},
                                 {"arpeggio", "-:64 | Eb:16 | F:16 | D:16 | D7:16 |"},
                                 {"bass", figure("C2:2 G2:2 Eb2:2 D2:2", "R:12 F:4")},
                                 {"drums", BREAK_DRUMS},
                             }});
    // The arpeggio and bass change together bar by bar; the last bar moves to D7 over an unchanged
    // D2 root.
    song.sections.push_back({"build",
                             {
                                 {"arpeggio", "Eb:16 | F:16 | D:16 | D7:16 |"},
                                 {"bass", figure("Eb2 F2 D2 D2", "R:2 R:2 R:2 R:2 O:2 R:2 O:2 R:2")},
                                 {"drums", BUILD_DRUMS},
                                 {"riser", BUILD_RISE},
                             }});
    // A and B come twice on either side of the break: 32+8+4+32 = 76 bars.
    song.form = "A B A B break build A B A B";
    seat(song);
    return song;
}

}  // namespace synth::songs
