/*
 * Assembles a sixteen-bar tune in which arpeggio and pad share one chord table, split into two
 * eight-bar halves, with a break and a build added. The chord sequence is written out separately
 * for arpeggio, pad and bass, so a change of harmony has to be made in each of them, and again in
 * the section tables where it applies. The finished Song carries the playing order as a string of
 * section names.
 */
#include "Instruments.hpp"
#include "Notes.hpp"
#include "songs/Form.hpp"
#include "songs/Songs.hpp"

namespace synth::songs {

Song title() {
    using namespace instruments;
    // Arpeggio and pad list the same sixteen chords, and the bass gives one root for each: Am over
    // A2, F over F2, C over C3. Rests count towards the bar, as in the lead's fourth, 10+2+2+2 =
    // 16. In the drum table a character is a step, so a bar there is 16 characters, dots included.
    Song song{
        .name = "music_title",
        .bpm = 120,
        .instruments =
            {
                {.name = "lead",
                 .sound = LEAD,
                 .notes = "E5:4 A5:4 G5:2 E5:2 C5:2 D5:2 | C5:6 A4:2 C5:4 F5:4 |"
                          "E5:4 G5:4 E5:2 D5:2 C5:2 E5:2 | D5:10 -:2 B4:2 D5:2 |"
                          "E5:4 A5:4 B5:2 C6:2 B5:2 A5:2 | A5:6 G5:2 F5:4 A5:4 |"
                          "G5:4 F5:2 E5:2 D5:4 B4:4 | G#4:4 B4:4 E5:8 |"
                          "F5:4 A5:4 C6:4 A5:4 | B5:6 A5:2 G5:8 |"
                          "G5:4 E5:4 B4:4 E5:4 | C6:4 B5:4 A5:8 |"
                          "A5:4 F5:4 C5:4 F5:4 | G5:4 B5:4 D6:4 B5:4 |"
                          "C6:6 B5:2 G5:4 E5:4 | G#5:4 E5:4 B4:4 -:4 |",
                 .echo = {.steps = 3, .feedback = 0.3, .wet = 0.25}},
                {.name = "arpeggio",
                 .kind = TableKind::Arpeggio,
                 .sound = PLUCK,
                 .notes = "Am:16 | F:16 | C:16 | G:16 | Am:16 | F:16 | G:16 | E:16 |"
                          "F:16 | G:16 | Em:16 | Am:16 | F:16 | G:16 | C:16 | E:16 |",
                 .volume = 0.8},
                {.name = "pad",
                 .kind = TableKind::Chords,
                 .sound = PAD,
                 .notes = "Am:16 | F:16 | C:16 | G:16 | Am:16 | F:16 | G:16 | E:16 |"
                          "F:16 | G:16 | Em:16 | Am:16 | F:16 | G:16 | C:16 | E:16 |",
                 .octave = 3,
                 .legato = 0.95,
                 .volume = 0.7},
                {.name = "bass",
                 .sound = BASS,
                 .notes = figure("A2 F2 C3 G2 A2 F2 G2 E2 F2 G2 E2 A2 F2 G2 C3 E2", "R:2 R:2 O:2 R:2 R:2 R:2 O:2 F:2")},
                {.name = "drums",
                 .kind = TableKind::Drums,
                 .notes = "C.h.S.h.K.K.S.h. | K.h.S.h.K.K.S.h. | K.h.S.h.K.K.S.h. | K.h.S.h.K.K.S.h. |"
                          "K.h.S.h.K.K.S.h. | K.h.S.h.K.K.S.h. | K.h.S.h.K.K.S.h. | K.h.S.h.K.s.s.ss |"
                          "C.h.S.h.K.K.S.h. | K.h.S.h.K.K.S.h. | K.h.S.h.K.K.S.h. | K.h.S.h.K.K.S.h. |"
                          "K.h.S.h.K.K.S.h. | K.h.S.h.K.K.S.h. | K.h.S.h.K.K.S.h. | K.h.S.hK.tt.ss.s |",
                 .volume = 0.7},
            },
    };
    // Both halves are eight bars and together use up the sixteen; a longer table would need these
    // ranges changed too.
    divide(song, {{"A", 0, 8}, {"B", 8, 8}});
    // The pad defined above is kept with its own volume of 0.7 rather than the 0.8 of the default
    // one, and the riser is added.
    addBreakParts(song);
    // The pad carries the harmony alone over the bass for four bars; the arpeggio then joins on
    // the pad's last four chords, F, G, Am and E.
    song.sections.push_back({"break",
                             {
                                 {"pad", "F:16 | G:16 | Em:16 | Am:16 | F:16 | G:16 | Am:16 | E:16 |"},
                                 {"arpeggio", "-:64 | F:16 | G:16 | Am:16 | E:16 |"},
                                 {"bass", figure("F2 G2 E2 A2 F2 G2 A2 E2", "R:12 F:4")},
                                 {"drums", BREAK_DRUMS},
                             }});
    // Four chords of 16 steps equal the riser's single 64-step note, so they end together as A
    // returns.
    song.sections.push_back({"build",
                             {
                                 {"arpeggio", "F:16 | G:16 | E:16 | E7:16 |"},
                                 {"bass", figure("F2 G2 E2 E2", "R:2 R:2 R:2 R:2 O:2 R:2 O:2 R:2")},
                                 {"drums", BUILD_DRUMS},
                                 {"riser", BUILD_RISE},
                             }});
    // One A and B, the break and build, then A and B again: 16+8+4+16 = 44 bars.
    song.form = "A B break build A B";
    seat(song);
    return song;
}

}  // namespace synth::songs
