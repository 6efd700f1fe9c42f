#pragma once
// A piece of music as note tables, one per part, and how to play it.
#include <string>
#include <vector>

#include "Track.hpp"
#include "Voice.hpp"

namespace synth {

/// How a part reads its table.
enum class PartKind {
    Melody,    ///< notes: "E5:4 A5:2 -:2" (name:steps, "-" rests, steps default 1)
    Arpeggio,  ///< chords: "Am:16 F:16", played one chord note after another
    Chords,    ///< chords held as one sound
    Drums,     ///< one drum letter per step ("K.h.S.h."), "." for none
};

struct Echo {
    int steps = 0;  ///< delay in steps; 0 for none
    double feedback = 0.0;
    double wet = 0.0;
};

/// One line of a song. In every kind of table "|" marks a bar line; it must
/// fall on a bar, which catches a note of the wrong length where it is made.
struct Part {
    std::string name;  ///< for messages
    PartKind kind = PartKind::Melody;
    Tone sound{};      ///< the instrument; pitch and length come from the table
    std::string notes;
    int octave = 4;         ///< where chord roots sit
    double legato = 0.85;   ///< share of its length a note is held
    int arpPerStep = 1;     ///< arpeggio notes per step
    double volume = 1.0;
    Echo echo{};
};

struct Song {
    std::string name;
    double bpm = 120.0;
    int stepsPerBeat = 4;
    int stepsPerBar = 16;
    bool loop = true;  ///< a loop's length is exactly its steps; its tails wrap round
    double lowpassHz = 7000.0;
    std::vector<Part> parts;

    double stepSeconds() const { return 60.0 / bpm / stepsPerBeat; }
};

/// Plays `song` at `rate` Hz. Every part must last the same number of steps.
/// Throws std::invalid_argument naming the song, part and token at fault.
Track render(const Song& song, int rate);

}  // namespace synth
