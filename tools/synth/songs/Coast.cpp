/*
 * Builds a bright, quick piece in D major from a lead, an arpeggio, a bass and drums. Its sixteen
 * bars are written as whole tables and cut in half into A and B, after which a break and a build
 * are added by hand. The returned song holds only tables and settings; no sound is made here.
 */
#include "Instruments.hpp"
#include "Notes.hpp"
#include "songs/Form.hpp"
#include "songs/Songs.hpp"

namespace synth::songs {

Song coast() {
    using namespace instruments;
    // At 132 beats a minute a step lasts about 0.114 s, so the lead's echo of 3 steps comes about
    // 0.34 s later. The bass names one root for each bar, matching the arpeggio's chord, and its
    // pattern adds up to 16 steps.
    Song song{
        .name = "music_coast",
        .bpm = 132,
        .instruments =
            {
                {.name = "lead",
                 .sound = LEAD,
                 .notes = "F#5:3 A5:3 D6:2 C#6:2 A5:2 F#5:4 | E5:3 A5:3 C#6:2 B5:2 A5:2 E5:4 |"
                          "D5:3 F#5:3 B5:2 A5:2 F#5:2 D5:4 | G5:4 F#5:2 E5:2 D5:4 B4:4 |"
                          "F#5:3 A5:3 D6:2 E6:2 F#6:2 D6:4 | C#6:3 A5:3 E5:2 A5:2 C#6:2 E6:4 |"
                          "D6:4 B5:4 G5:4 B5:4 | A5:8 E5:4 C#5:4 |"
                          "B4:2 D5:2 F#5:2 B5:6 A5:4 | G5:2 B5:2 D6:2 G5:6 F#5:4 |"
                          "F#5:2 A5:2 D6:2 F#6:6 E6:4 | E6:2 C#6:2 A5:2 E5:6 -:4 |"
                          "D6:4 C#6:4 B5:4 F#5:4 | G5:4 A5:4 B5:4 D6:4 |"
                          "E6:6 D6:2 B5:4 G5:4 | A5:6 C#6:2 E6:4 -:4 |",
                 .echo = {.steps = 3, .feedback = 0.25, .wet = 0.2}},
                {.name = "arpeggio",
                 .kind = TableKind::Arpeggio,
                 .sound = PLUCK,
                 .notes = "D:16 | A:16 | Bm:16 | G:16 | D:16 | A:16 | G:16 | A:16 |"
                          "Bm:16 | G:16 | D:16 | A:16 | Bm:16 | G:16 | Em:16 | A:16 |",
                 .volume = 0.75},
                {.name = "bass",
                 .sound = BASS,
                 .notes =
                     figure("D3 A2 B2 G2 D3 A2 G2 A2 B2 G2 D3 A2 B2 G2 E2 A2", "R:2 -:1 R:1 F:2 R:2 O:2 R:2 F:2 R:2")},
                {.name = "drums",
                 .kind = TableKind::Drums,
                 .notes = "C.h.S.hk.hK.S.h. | K.h.S.hk.hK.S.h. | K.h.S.hk.hK.S.h. | K.h.S.hk.hK.S.h. |"
                          "K.h.S.hk.hK.S.h. | K.h.S.hk.hK.S.h. | K.h.S.hk.hK.S.h. | K.h.S.hk.hK.s.ss |"
                          "C.h.S.hk.hK.S.h. | K.h.S.hk.hK.S.h. | K.h.S.hk.hK.S.h. | K.h.S.hk.hK.S.h. |"
                          "K.h.S.hk.hK.S.h. | K.h.S.hk.hK.S.h. | K.h.S.hk.hK.S.h. | K.h.S.hk.ttK.sss |",
                 .volume = 0.65},
            },
    };
    // Bars count from 0 and the end is left out, so A takes bars 0 to 7 and B bars 8 to 15.
    divide(song, {{"A", 0, 8}, {"B", 8, 8}});
    addBreakParts(song);
    // The pad takes over the chords the arpeggio has in B, and the arpeggio itself returns for the
    // last four of them. The lead is not named, so it rests for all eight bars.
    song.sections.push_back({"break",
                             {
                                 {"pad", "Bm:16 | G:16 | D:16 | A:16 | Bm:16 | G:16 | Em:16 | A:16 |"},
                                 {"arpeggio", "-:64 | Bm:16 | G:16 | Em:16 | A:16 |"},
                                 {"bass", figure("B2 G2 D3 A2 B2 G2 E2 A2", "R:12 F:4")},
                                 {"drums", BREAK_DRUMS},
                             }});
    // G and A alternate twice, the same pair that closes section A, and the last A leads back to
    // D. Each table must come to 64 steps.
    song.sections.push_back({"build",
                             {
                                 {"arpeggio", "G:16 | A:16 | G:16 | A:16 |"},
                                 {"bass", figure("G2 A2 G2 A2", "R:2 R:2 R:2 R:2 O:2 R:2 O:2 R:2")},
                                 {"drums", BUILD_DRUMS},
                                 {"riser", BUILD_RISE},
                             }});
    // Break and build are heard once, before the last round: 48 + 8 + 4 = 60 bars, about 109
    // seconds.
    song.form = "A B A B break build A B";
    seat(song);
    return song;
}

}  // namespace synth::songs
