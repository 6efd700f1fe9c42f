/*
 * Builds each tune as plain data: a function returns a Song whose instruments pair a tone with a
 * note table. All the tables of one song must add up to the same number of steps, or rendering it
 * throws.
 */
#include "Jingles.hpp"

#include "Instruments.hpp"

namespace synth::jingles {

using namespace instruments;

Song extraLife() {
    // Both tables last 10 steps: the lead is 1+1+1+1+1+5, the bass 4+2+4.
    return {.name = "extra_life",
            .bpm = 150,
            .loop = false,
            .instruments = {
                {.name = "lead", .sound = LEAD, .notes = "C6 E6 G6 C7 G6 C7:5", .legato = 0.9},
                {.name = "bass", .sound = BASS, .notes = "C4:4 G4:2 C5:4"},
            }};
}

Song gameOver() {
    return {.name = "game_over",
            .bpm = 90,
            .loop = false,
            .instruments = {
                {.name = "lead", .sound = SOFT_LEAD, .notes = "G4:3 F#4:3 F4:3 E4:9"},
                {.name = "bass", .sound = BASS, .notes = "C3:3 B2:3 A#2:3 A2:9"},
            }};
}

Song stageClear() {
    // The four tables each come to 22 steps. In the drum table every character is one step, so the
    // dots after the last hit are needed.
    return {.name = "stage_clear",
            .bpm = 140,
            .loop = false,
            .instruments = {
                {.name = "lead", .sound = LEAD, .notes = "C5:2 E5:2 G5:2 C6:4 A5:2 B5:2 C6:8"},
                {.name = "chords",
                 .kind = TableKind::Chords,
                 .sound = PLUCK,
                 .notes = "C:6 C:4 F:2 G:2 C:8",
                 .legato = 0.95},
                {.name = "bass", .sound = BASS, .notes = "C3:6 E3:4 F3:2 G3:2 C3:8"},
                {.name = "drums", .kind = TableKind::Drums, .notes = "C.....k...k.k.C.......", .volume = 0.6},
            }};
}

}  // namespace synth::jingles
