#pragma once
// A piece of music as note tables, one per instrument, and how to play it.
#include <string>
#include <vector>

#include "Track.hpp"
#include "Voice.hpp"

namespace synth {

/// How an instrument reads its table.
enum class TableKind {
    Melody,    ///< notes: "E5:4 A5:2 -:2" (name:steps, "-" rests, steps default 1)
    Arpeggio,  ///< chords: "Am:16 F:16", played one chord note after another
    Chords,    ///< chords held as one sound
    Drums,     ///< one drum letter per step ("K.h.S.h."), "." for none
};

struct Echo {
    int steps = 0;  ///< delay in steps; 0 for none
    double feedback = 0.0;
    double wet = 0.0;
    bool crossed = false;  ///< each repeat from the other side
};

/// One line of a song. In every kind of table "|" marks a bar line; it must
/// fall on a bar, which catches a note of the wrong length where it is made.
struct Instrument {
    std::string name;  ///< for messages
    TableKind kind = TableKind::Melody;
    Tone sound{};  ///< the instrument; pitch and length come from the table
    std::string notes{};
    int octave = 4;        ///< where chord roots sit
    double legato = 0.85;  ///< share of its length a note is held
    int arpPerStep = 1;    ///< arpeggio notes per step
    double volume = 1.0;
    double pan = 0.0;     ///< where the instrument stands, -1 (left) to 1 (right)
    double spread = 0.0;  ///< chords and arpeggios: notes placed this far either side of `pan`
    Echo echo{};
};

/// A stretch of a song (a verse, a break, a build) as note tables by instrument
/// name; an instrument the section does not name rests through it.
struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> tables{};
};

struct Song {
    std::string name;
    double bpm = 120.0;
    int stepsPerBeat = 4;
    int stepsPerBar = 16;
    bool loop = true;  ///< a loop's length is exactly its steps; its tails wrap round
    double lowpassHz = 7000.0;
    /// The instruments. A song without sections keeps its tables in its instruments;
    /// with sections, the instruments' tables are the sections played in `form` order.
    std::vector<Instrument> instruments;
    std::vector<Section> sections{};
    std::string form{};  ///< section names in playing order, e.g. "A B A B break build"

    double stepSeconds() const { return 60.0 / bpm / stepsPerBeat; }
};

/// Plays `song` at `rate` Hz. Every instrument must last the same number of steps,
/// and in every section too. Throws std::invalid_argument naming the song,
/// instrument (and section) and token at fault.
Track render(const Song& song, int rate);

/// Turns a song whose instruments hold whole tables into sections: each cut takes
/// the bars [fromBar, fromBar + bars) of every instrument as the section `name`.
/// Throws std::invalid_argument naming a note that runs across a cut.
struct Cut {
    std::string name;
    int fromBar = 0;
    int bars = 0;
};
void divide(Song& song, const std::vector<Cut>& cuts);

/// How many steps `song` lasts (checking its tables as `render` does).
int steps(const Song& song);

}  // namespace synth
