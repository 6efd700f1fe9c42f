#pragma once
// Note and chord names as the note tables write them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace synth {

/// "C4", "F#3", "Bb5" to a MIDI note number (A4 = 69); nothing if it is not one.
std::optional<int> noteNumber(std::string_view name);
/// MIDI note number to its name with sharps ("C#4").
std::string noteName(int number);
/// Frequency in Hz of a MIDI note number, tuned to A4 = 440 Hz.
double noteHz(int number);

/// The notes of a chord named like "Am", "F", "G7", "Cmaj7", "Dsus4", "Bdim",
/// root in `octave`, lowest first; nothing if the name is not a chord.
std::optional<std::vector<int>> chordNotes(std::string_view name, int octave);

/// A bass line from one root per bar and a one-bar rhythm. `roots` is
/// "A2 F2 C3:2" (":2" holds a root for two bars); `shape` is a note table
/// whose notes are R (root), F (fifth above), O (octave above) or - (rest),
/// e.g. "R:2 R:2 O:2 R:2 F:4 O:4". Throws std::invalid_argument on a bad root or shape.
std::string figure(std::string_view roots, std::string_view shape);

}  // namespace synth
