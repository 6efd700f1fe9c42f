/*
 * Builds a fast piece in D minor from note tables. The instruments first hold sixteen whole bars,
 * which are cut into the sections A and B; a break and a build are then added as tables of their
 * own, and the form puts them in playing order. The cutting has to come while the instruments
 * still hold their whole tables.
 */
#include "Instruments.hpp"
#include "Notes.hpp"
#include "songs/Form.hpp"
#include "songs/Songs.hpp"

namespace synth::songs {

Song base() {
    using namespace instruments;
    // At 144 beats a minute a step lasts about 0.104 s, so the lead's echo of 3 steps comes about
    // 0.31 s later. The counts of the bass roots add up to 16, like the bars of the other tables,
    // and the steps of its pattern to 16, one bar.
    Song song{
        .name = "music_base",
        .bpm = 144,
        .instruments =
            {
                {.name = "lead",
                 .sound = LEAD,
                 .notes = "D5:4 A5:4 F5:2 E5:2 D5:2 A4:2 | D5:2 E5:2 F5:2 G5:2 A5:8 |"
                          "Bb5:4 F5:4 D5:2 F5:2 Bb5:2 C6:2 | C6:6 Bb5:2 A5:4 G5:4 |"
                          "A5:4 D6:4 C6:2 A5:2 F5:2 D5:2 | E5:2 F5:2 G5:2 A5:2 F5:8 |"
                          "D5:4 F5:4 Bb5:4 D6:4 | C#6:8 A5:4 E5:4 |"
                          "G5:3 Bb5:3 D6:2 G6:4 F6:2 D6:2 | E6:3 C#6:3 A5:2 E5:8 |"
                          "F5:3 A5:3 D6:2 F6:4 E6:2 D6:2 | D6:8 Bb5:4 F5:4 |"
                          "G5:4 Bb5:4 D6:4 Bb5:4 | A5:4 C#6:4 E6:4 G6:4 |"
                          "F6:6 E6:2 D6:4 A5:4 | C#6:4 A5:4 E5:4 C#5:4 |",
                 .echo = {.steps = 3, .feedback = 0.3, .wet = 0.25}},
                {.name = "counter",
                 .sound = SOFT_LEAD,
                 .notes = "D4:16 | F4:16 | D4:16 | E4:16 | F4:16 | A4:16 | F4:16 | E4:16 |"
                          "D4:16 | C#4:16 | D4:16 | D4:16 | D4:16 | E4:16 | F4:16 | E4:16 |",
                 .legato = 0.95,
                 .volume = 0.45},
                {.name = "arpeggio",
                 .kind = TableKind::Arpeggio,
                 .sound = PLUCK,
                 .notes = "Dm:16 | Dm:16 | Bb:16 | C:16 | Dm:16 | Dm:16 | Bb:16 | A:16 |"
                          "Gm:16 | A:16 | Dm:16 | Bb:16 | Gm:16 | A7:16 | Dm:16 | A:16 |",
                 .volume = 0.65},
                {.name = "bass",
                 .sound = SYNTH_BASS,
                 .notes =
                     figure("D2:2 Bb1 C2 D2:2 Bb1 A1 G1 A1 D2 Bb1 G1 A1 D2 A1", "R:2 O:2 R:2 O:2 R:2 O:2 R:2 O:2")},
                {.name = "drums",
                 .kind = TableKind::Drums,
                 .notes = "C.hKS.h.K.hKS.hs | K.hKS.h.K.hKS.hs | K.hKS.h.K.hKS.hs | K.hKS.h.K.hKS.hs |"
                          "K.hKS.h.K.hKS.hs | K.hKS.h.K.hKS.hs | K.hKS.h.K.hKS.hs | K.hKS.h.Ksssssss |"
                          "C.hKS.h.K.hKS.hs | K.hKS.h.K.hKS.hs | K.hKS.h.K.hKS.hs | K.hKS.h.K.hKS.hs |"
                          "K.hKS.h.K.hKS.hs | K.hKS.h.K.hKS.hs | K.hKS.h.K.hKS.hs | K.tt.tt.tKs.ssss |",
                 .volume = 0.65},
            },
    };
    // The cuts meet at bar 8, so no note may be held across that bar line.
    divide(song, {{"A", 0, 8}, {"B", 8, 8}});
    addBreakParts(song);
    // Chords, counter and bass roots repeat those of bars 9 to 16, so a change of harmony there
    // belongs here too. The arpeggio rests for 64 steps and enters in the fifth of the eight bars.
    song.sections.push_back({"break",
                             {
                                 {"pad", "Gm:16 | A:16 | Dm:16 | Bb:16 | Gm:16 | A7:16 | Dm:16 | A:16 |"},
                                 {"counter", "D4:16 | C#4:16 | D4:16 | D4:16 | D4:16 | E4:16 | F4:16 | E4:16 |"},
                                 {"arpeggio", "-:64 | Gm:16 | A7:16 | Dm:16 | A:16 |"},
                                 {"bass", figure("G1 A1 D2 Bb1 G1 A1 D2 A1", "R:12 F:4")},
                                 {"drums", BREAK_DRUMS},
                             }});
    // Four bars that end on A, the chord that pulls back to the D minor opening A. The lead and
    // the counter have no table here and rest.
    song.sections.push_back({"build",
                             {
                                 {"arpeggio", "Gm:16 | A7:16 | Bb:16 | A:16 |"},
                                 {"bass", figure("G1 A1 Bb1 A1", "R:2 R:2 R:2 R:2 O:2 R:2 O:2 R:2")},
                                 {"drums", BUILD_DRUMS},
                                 {"riser", BUILD_RISE},
                             }});
    // Names must match the sections exactly. A and B are played four times, the break and the
    // build twice: 64 + 16 + 8 = 88 bars.
    song.form = "A B A B break build A B break build A B";
    seat(song);
    return song;
}

}  // namespace synth::songs
