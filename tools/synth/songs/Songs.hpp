#pragma once
// The game's music, one tune per file, each a set of note tables.
#include "Song.hpp"

namespace synth::songs {

Song title();     ///< A minor, 120 bpm: bold and welcoming
Song coast();     ///< D major, 132 bpm: sunny, bouncing
Song caves();     ///< E minor, 90 bpm: sparse, echoing
Song city();      ///< F minor, 112 bpm: night-time, syncopated
Song fortress();  ///< G minor, 140 bpm: a march
Song storm();     ///< C minor, 152 bpm: urgent, galloping
Song base();      ///< D minor, 144 bpm: the last push
Song ending();    ///< F major, 96 bpm: warm, proud

}  // namespace synth::songs
