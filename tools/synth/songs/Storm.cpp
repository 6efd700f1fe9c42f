/*
 * Assembles a sixteen-bar tune with a wind part in place of a sustained chord part, then adds a
 * break, where chords enter on a pad, and a build. The pad is not in the main tables:
 * addBreakParts supplies it, and the break gives it notes by name. That fixes the order at the
 * end, since seat can place only instruments already in the list.
 */
#include "Instruments.hpp"
#include "Notes.hpp"
#include "songs/Form.hpp"
#include "songs/Songs.hpp"

namespace synth::songs {

Song storm() {
    using namespace instruments;
    // The wind table moves in two-bar units, eight of 32 steps; a unit such as C7:24 -:8 keeps its
    // length by writing the gap as a rest. The bass pattern adds up to one bar,
    // 1+1+2+1+1+2+1+1+2+2+2 = 16, and is laid over sixteen bars of roots, with C2:2 and G1:2
    // covering two bars each.
    Song song{
        .name = "music_storm",
        .bpm = 152,
        .instruments =
            {
                {.name = "lead",
                 .sound = LEAD,
                 .notes = "C5:2 Eb5:2 G5:2 C6:4 B5:2 C6:2 G5:2 | Ab5:6 G5:2 Eb5:4 C5:4 |"
                          "D5:2 F5:2 Bb5:2 D6:4 C6:2 Bb5:2 F5:2 | G5:8 B4:4 D5:4 |"
                          "C6:2 G5:2 Eb5:2 C6:4 D6:2 Eb6:2 D6:2 | C6:6 Ab5:2 Eb5:4 Ab5:4 |"
                          "F5:2 Ab5:2 C6:2 F6:4 Eb6:2 C6:2 Ab5:2 | B5:8 G5:4 D5:4 |"
                          "Eb5:4 Ab5:4 C6:4 Eb6:4 | D6:4 Bb5:4 F5:4 D5:4 |"
                          "Eb5:2 G5:2 C6:2 Eb6:6 D6:4 | C6:8 G5:8 |"
                          "Ab5:2 C6:2 Eb6:2 Ab6:6 G6:4 | F6:2 D6:2 Bb5:2 F5:6 D5:4 |"
                          "G5:4 B5:4 D6:4 F6:4 | D6:4 B5:4 G5:4 B4:4 |",
                 .echo = {.steps = 3, .feedback = 0.3, .wet = 0.25}},
                {.name = "arpeggio",
                 .kind = TableKind::Arpeggio,
                 .sound = PLUCK,
                 .notes = "Cm:16 | Ab:16 | Bb:16 | G:16 | Cm:16 | Ab:16 | Fm:16 | G:16 |"
                          "Ab:16 | Bb:16 | Cm:16 | Cm:16 | Ab:16 | Bb:16 | G7:16 | G7:16 |",
                 .arpPerStep = 2,
                 .volume = 0.6},
                {.name = "wind",
                 .sound = WIND,
                 .notes = "C7:32 | G6:32 | C7:24 -:8 | D7:32 | G6:32 | C7:32 | A6:24 -:8 | D7:32 |",
                 .legato = 0.8,
                 .volume = 0.6},
                {.name = "bass",
                 .sound = SYNTH_BASS,
                 .notes = figure("C2 Ab1 Bb1 G1 C2 Ab1 F1 G1 Ab1 Bb1 C2:2 Ab1 Bb1 G1:2",
                                 "R:1 R:1 O:2 R:1 R:1 O:2 R:1 R:1 O:2 F:2 O:2")},
                {.name = "drums",
                 .kind = TableKind::Drums,
                 .notes = "C.h.S.h.K.hKS.hs | K.h.S.h.K.hKS.hs | K.h.S.h.K.hKS.hs | K.h.S.h.K.hKS.hs |"
                          "K.h.S.h.K.hKS.hs | K.h.S.h.K.hKS.hs | K.h.S.h.K.hKS.hs | K.h.S.h.Ks.sssss |"
                          "C.h.S.h.K.hKS.hs | K.h.S.h.K.hKS.hs | K.h.S.h.K.hKS.hs | K.h.S.h.K.hKS.hs |"
                          "K.h.S.h.K.hKS.hs | K.h.S.h.K.hKS.hs | K.h.S.h.K.hKS.hs | K.tt.tt.tKs.ssss |",
                 .volume = 0.65},
            },
    };
    divide(song, {{"A", 0, 8}, {"B", 8, 8}});
    // Appends a pad as well as the riser, since the list above has none. The break below depends
    // on that pad.
    addBreakParts(song);
    // The pad's 16+16+32+16+16+32 steps match the bass roots, where C2:2 and G1:2 cover the
    // 32-step chords. The arpeggio waits 64 steps and then follows the pad's second half.
    song.sections.push_back({"break",
                             {
                                 {"pad", "Ab:16 | Bb:16 | Cm:32 | Ab:16 | Bb:16 | G:32 |"},
                                 {"wind", "C7:32 | G6:32 | C7:32 | D7:32 |"},
                                 {"arpeggio", "-:64 | Ab:16 | Bb:16 | G7:32 |"},
                                 {"bass", figure("Ab1 Bb1 C2:2 Ab1 Bb1 G1:2", "R:12 F:4")},
                                 {"drums", BREAK_DRUMS},
                             }});
    // G7:32 spans the last two bars, so the bass writes G1 twice to reach the same four bars as
    // the riser's 64 steps.
    song.sections.push_back({"build",
                             {
                                 {"arpeggio", "Ab:16 | Bb:16 | G7:32 |"},
                                 {"bass", figure("Ab1 Bb1 G1 G1", "R:2 R:2 R:2 R:2 O:2 R:2 O:2 R:2")},
                                 {"drums", BUILD_DRUMS},
                                 {"riser", BUILD_RISE},
                             }});
    // Two rounds of A and B, the break and build, then two more rounds: 76 bars.
    song.form = "A B A B break build A B A B";
    // Needs the pad in the list already, or it would miss its spread of 0.8.
    seat(song);
    return song;
}

}  // namespace synth::songs
