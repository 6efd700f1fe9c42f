#pragma once
// What every stage tune shares around its own A and B parts: the drums of a
// break and of a build, the riser into the downbeat, and where the band stands.
#include "Instruments.hpp"
#include "Song.hpp"

namespace synth::songs {

/// Eight bars of hats and a soft kick: the band drops out and comes back.
inline constexpr const char* BREAK_DRUMS =
    "....h.......h... | ....h.......h.h. | ....h.......h... | ....h.......h.h. |"
    "k...h...k...h... | k...h...k...h.h. | k...h...k...h... | k...h...k.t.t.t. |";

/// Four bars of a snare roll doubling up into the next downbeat.
inline constexpr const char* BUILD_DRUMS =
    "k.......k....... | k...s...k...s... | k.s.k.s.k.s.k.s. | ssssssssSSSSSSSS |";

/// The riser's instrument over a four-bar build.
inline constexpr const char* BUILD_RISE = "C6:64 |";

/// Noise climbing from the note's rate to a hiss, swelling as it goes.
inline constexpr Tone RISER{.wave = Wave::Noise,
                            .toHz = 16000,
                            .env = {.attack = 5.0, .decay = 0.1, .sustain = 1.0, .release = 0.03},
                            .gain = 0.5,
                            .highpassHz = 500,
                            .width = 0.8};

/// The instruments a break and a build add to a song: a pad (if it has none) and the riser.
void addBreakParts(Song& song);

/// Places the band by instrument name: lead a little right with its echo answering
/// from the other side, arpeggio and counter-melody left, pads and chords
/// spread wide, bass, drums (the kit places itself) and the rest in the middle.
void seat(Song& song);

}  // namespace synth::songs
