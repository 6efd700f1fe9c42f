/*
 * Translates between note names, note numbers, frequencies and chords, and expands a bass pattern
 * into a note table. Names go through pitchClass, which splits off the letter and accidental and
 * leaves the rest for the caller: noteNumber expects an octave digit there, chordNotes a chord
 * suffix. A name that does not parse gives an empty optional, while figure throws.
 */
#include "Notes.hpp"

#include <array>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace synth {

// Semitones of a note letter above C, and the rest of the name after it.
static std::optional<std::pair<int, std::string_view>> pitchClass(std::string_view name) {
    // Indexed from 'A', so A is 9 and C is 0.
    static constexpr std::array<int, 7> FROM_A = {9, 11, 0, 2, 4, 5, 7};
    if (name.empty() || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int pc = FROM_A[std::size_t(name[0] - 'A')];
    name.remove_prefix(1);
    if (!name.empty() && name[0] == '#') {
        // The result may leave 0..11, which carries into the next octave: "Cb4" becomes 60 - 1 =
        // 59, the same as B3.
        ++pc;
        name.remove_prefix(1);
    } else if (!name.empty() && name[0] == 'b') {
        --pc;
        name.remove_prefix(1);
    }
    return std::pair{pc, name};
}

std::optional<int> noteNumber(std::string_view name) {
    auto pc = pitchClass(name);
    // Exactly one octave digit from 0 to 8 may follow, so "C", "C10" and "C4x" are all refused.
    if (!pc || pc->second.size() != 1 || pc->second[0] < '0' || pc->second[0] > '8') return std::nullopt;
    // C4 gives 12 * (4 + 1) + 0 = 60, and A4 gives 69.
    return 12 * (pc->second[0] - '0' + 1) + pc->first;
}

std::string noteName(int number) {
    static constexpr std::array<const char*, 12> NAMES = {"C",  "C#", "D",  "D#", "E",  "F",
                                                          "F#", "G",  "G#", "A",  "A#", "B"};
    // The number must not be negative, since the remainder is an array index. 61 gives index 1 and
    // octave 61 / 12 - 1 = 4, "C#4". From 120 up the octave is above 8, which noteNumber does not
    // read back.
    return NAMES[std::size_t(number % 12)] + std::to_string(number / 12 - 1);
}

// Twelve semitones double the frequency: 57 is an octave below A4 and gives 220 Hz. Dividing by
// 12.0 keeps the fraction.
double noteHz(int number) { return 440.0 * std::exp2((number - 69) / 12.0); }

std::optional<std::vector<int>> chordNotes(std::string_view name, int octave) {
    struct Quality {
        std::string_view suffix;
        std::vector<int> steps;
    };
    static const std::array<Quality, 8> QUALITIES = {{{"", {0, 4, 7}},
                                                      {"m", {0, 3, 7}},
                                                      {"7", {0, 4, 7, 10}},
                                                      {"m7", {0, 3, 7, 10}},
                                                      {"maj7", {0, 4, 7, 11}},
                                                      {"sus4", {0, 5, 7}},
                                                      {"sus2", {0, 2, 7}},
                                                      {"dim", {0, 3, 6}}}};
    auto pc = pitchClass(name);
    if (!pc) return std::nullopt;
    for (const auto& q : QUALITIES) {
        // The whole suffix must match, so "m7" is not taken for "m" and the order of the table
        // does not matter.
        if (q.suffix != pc->second) continue;
        std::vector<int> notes;
        // "Am" in octave 4 gives 69, 72 and 76.
        for (int s : q.steps) notes.push_back(12 * (octave + 1) + pc->first + s);
        return notes;
    }
    return std::nullopt;
}

std::string figure(std::string_view roots, std::string_view shape) {
    std::istringstream rootWords{std::string(roots)};
    std::string out, word;
    while (rootWords >> word) {
        int bars = 1;
        std::string note = word;
        if (auto colon = word.find(':'); colon != std::string::npos) {
            note = word.substr(0, colon);
            std::string digits = word.substr(colon + 1);
            // At most two digits, checked before std::stoi, so the conversion can neither fail nor
            // overflow.
            if (digits.empty() || digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos ||
                (bars = std::stoi(digits)) == 0)
                throw std::invalid_argument("figure: \"" + word + "\" must hold its root a whole number of bars");
        }
        auto root = noteNumber(note);
        if (!root) throw std::invalid_argument("figure: \"" + word + "\" is not a root note");
        for (int bar = 0; bar < bars; ++bar) {
            std::istringstream shapeWords{std::string(shape)};
            std::string step;
            while (shapeWords >> step) {
                char role = step[0];
                // Keeps the colon, so ":4" is copied through as it stands, and a bare "R" adds
                // nothing.
                std::string length = step.substr(1);
                // Over the root A2, "F:4" becomes "E3:4" and "O:4" becomes "A3:4".
                int offset = role == 'R' ? 0 : role == 'F' ? 7 : role == 'O' ? 12 : -1;
                if (role == '-')
                    out += "-" + length + " ";
                else if (offset >= 0)
                    out += noteName(*root + offset) + length + " ";
                else
                    throw std::invalid_argument("figure: \"" + step + "\" is not R, F, O or -");
            }
            // The bar line lets the song reader catch a shape that does not fill its bar.
            out += "| ";
        }
    }
    return out;
}

}  // namespace synth
