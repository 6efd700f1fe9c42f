/*
 * Builds a mid-tempo piece in F minor whose pad and arpeggio play the same chords, one held and
 * the other broken up an octave higher. Sixteen bars are cut into two sections of eight, then a
 * break and a build are added with tables of their own. The form names the sections in playing
 * order, so their order in the list does not matter.
 */
#include "Instruments.hpp"
#include "Notes.hpp"
#include "songs/Form.hpp"
#include "songs/Songs.hpp"

namespace synth::songs {

Song city() {
    using namespace instruments;
    // The chords are written out twice, for the pad and for the arpeggio, and the bass roots
    // follow them, so a change of harmony has to be made in all three. At 112 beats a minute a
    // step lasts about 0.134 s, which puts the lead's echo at about 0.40 s and the arpeggio's at
    // about 0.27 s.
    Song song{
        .name = "music_city",
        .bpm = 112,
        .lowpassHz = 6000,
        .instruments =
            {
                {.name = "lead",
                 .sound = SOFT_LEAD,
                 .notes = "C5:3 Ab4:3 F4:2 -:4 Eb5:2 C5:2 | F5:6 Eb5:2 C5:4 -:4 |"
                          "Db5:3 F5:3 Ab5:2 -:4 F5:2 Ab5:2 | Bb5:6 Ab5:2 F5:4 -:4 |"
                          "G5:3 Eb5:3 Bb4:2 -:4 G5:2 Bb5:2 | C6:6 Bb5:2 G5:4 Eb5:4 |"
                          "G5:8 Eb5:4 C5:4 | E5:8 G5:4 Bb5:4 |"
                          "F5:3 Db5:3 Bb4:2 -:4 Db5:2 F5:2 | Bb5:6 Ab5:2 F5:4 -:4 |"
                          "Ab5:3 F5:3 C5:2 -:4 Eb5:2 F5:2 | C6:6 Bb5:2 Ab5:4 -:4 |"
                          "Ab5:4 F5:4 Db5:4 F5:4 | G5:4 Bb5:4 Eb6:4 Db6:4 |"
                          "C6:8 Bb5:4 G5:4 | E5:8 -:8 |",
                 .echo = {.steps = 3, .feedback = 0.4, .wet = 0.35}},
                {.name = "pad",
                 .kind = TableKind::Chords,
                 .sound = PAD,
                 .notes = "Fm:32 | Db:32 | Eb:32 | Cm:16 | C7:16 |"
                          "Bbm:32 | Fm:32 | Db:16 | Eb:16 | C7:32 |",
                 .octave = 4,
                 .legato = 0.95,
                 .volume = 0.9},
                {.name = "arpeggio",
                 .kind = TableKind::Arpeggio,
                 .sound = PLUCK,
                 .notes = "Fm:32 | Db:32 | Eb:32 | Cm:16 | C7:16 |"
                          "Bbm:32 | Fm:32 | Db:16 | Eb:16 | C7:32 |",
                 .octave = 5,
                 .legato = 0.5,
                 .volume = 0.45,
                 .echo = {.steps = 2, .feedback = 0.3, .wet = 0.3}},
                {.name = "bass",
                 .sound = SYNTH_BASS,
                 .notes = figure("F2:2 Db2:2 Eb2:2 C2:2 Bb1:2 F2:2 Db2 Eb2 C2:2",
                                 "R:1 -:1 O:1 -:1 R:1 R:1 -:2 R:1 -:1 O:2 F:2 R:2")},
                {.name = "drums",
                 .kind = TableKind::Drums,
                 .notes = "C.h.S.hhK.hkS.ho | K.h.S.hhK.hkS.ho | K.h.S.hhK.hkS.ho | K.h.S.hhK.hkS.ho |"
                          "K.h.S.hhK.hkS.ho | K.h.S.hhK.hkS.ho | K.h.S.hhK.hkS.ho | K.h.S.hhK.s.ssss |"
                          "C.h.S.hhK.hkS.ho | K.h.S.hhK.hkS.ho | K.h.S.hhK.hkS.ho | K.h.S.hhK.hkS.ho |"
                          "K.h.S.hhK.hkS.ho | K.h.S.hhK.hkS.ho | K.h.S.hhK.hkS.ho | K.h.S.hhK.tt.sss |",
                 .volume = 0.6},
            },
    };
    // Chords of 32 steps cover two bars, and none may lie across the cut at bar 8; Cm and C7 take
    // one bar each just before it.
    divide(song, {{"A", 0, 8}, {"B", 8, 8}});
    addBreakParts(song);
    // Every table here has to last the same 128 steps. The arpeggio reaches that with 64 steps of
    // rest, then joins the pad on Db and C7.
    song.sections.push_back({"break",
                             {
                                 {"pad", "Bbm:32 | Fm:32 | Db:32 | C7:32 |"},
                                 {"arpeggio", "-:64 | Db:32 | C7:32 |"},
                                 {"bass", figure("Bb1:2 F2:2 Db2:2 C2:2", "R:12 F:4")},
                                 {"drums", BREAK_DRUMS},
                             }});
    // Takes up the chords of the last four bars of B, so it ends on C7, which leads back to the F
    // minor that opens A. The lead and the pad rest.
    song.sections.push_back({"build",
                             {
                                 {"arpeggio", "Db:16 | Eb:16 | C7:32 |"},
                                 {"bass", figure("Db2 Eb2 C2 C2", "R:2 R:2 R:2 R:2 O:2 R:2 O:2 R:2")},
                                 {"drums", BUILD_DRUMS},
                                 {"riser", BUILD_RISE},
                             }});
    // Three rounds of sixteen bars, plus 8 and 4, make 60 bars, a little under 129 seconds.
    song.form = "A B A B break build A B";
    seat(song);
    return song;
}

}  // namespace synth::songs
