/*
 * Turns a song's note tables into samples. Reader parses a part's text into timed events,
 * rejecting unknown names and misplaced bar lines. render reads the tables of all parts before it
 * makes a sound, checks that they agree in length, then plays each into its own track and mixes
 * that into the result. play relies on those checks and looks names up again without testing them,
 * so only events that came from a Reader may reach it.
 */
#include "Song.hpp"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "Drums.hpp"
#include "Notes.hpp"

namespace synth {

namespace {

/// One entry of a table: what sounds, from which step, for how many.
struct Event {
    // For pitched parts the note or chord name without its length, or "-" for a rest; for drums a
    // single letter.
    std::string what;
    int step = 0;
    int length = 1;
};

struct Table {
    std::vector<Event> events;
    int steps = 0;
};

// Walks one table once: steps_ is the running position and is not reset, so each read needs a
// fresh Reader. Song and part are held by reference and must outlive it.
class Reader {
public:
    Reader(const Song& song, const Part& part) : song_(song), part_(part) {}

    [[noreturn]] void fail(const std::string& token, const std::string& why) const {
        throw std::invalid_argument(song_.name + ": " + part_.name + ": \"" + token + "\" at step " +
                                    std::to_string(steps_) + ": " + why);
    }

    // The position counts from the start of the table: with 16 steps to a bar, a line after 188
    // steps fails as 12 steps into a bar. A line at step 0, or two in a row, passes.
    void barLine(const std::string& token) {
        if (steps_ % song_.stepsPerBar != 0)
            fail(token, "bar line " + std::to_string(steps_ % song_.stepsPerBar) + " steps into a bar");
    }

    Table read() {
        Table table;
        // A bar line needs no spaces round it, so tables may run on across lines.
        std::string text;
        for (char c : part_.notes) text += c == '|' ? std::string(" | ") : std::string(1, c);
        std::istringstream words{text};
        std::string token;
        while (words >> token) {
            if (token == "|") {
                barLine(token);
            } else if (part_.kind == PartKind::Drums) {
                for (char c : token) {
                    if (c != '.') {
                        // An empty result from drumHit marks an unknown letter; the tones
                        // themselves are dropped here and built again in play.
                        if (drumHit(c, 1).empty()) fail(token, std::string("'") + c + "' is not a drum (k s h o c t K S C)");
                        table.events.push_back({std::string(1, c), steps_, 1});
                    }
                    ++steps_;
                }
            } else {
                table.events.push_back(note(token));
                steps_ += table.events.back().length;
            }
        }
        table.steps = steps_;
        return table;
    }

private:
    Event note(const std::string& token) const {
        Event e{token, steps_, 1};
        if (auto colon = token.find(':'); colon != std::string::npos) {
            e.what = token.substr(0, colon);
            std::string digits = token.substr(colon + 1);
            // The limit on digits is tested before std::stoi runs, so the number cannot overflow.
            // Lengths go from 1 to 999; "A5:", "A5:0" and "A5:x" all fail.
            if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos ||
                std::stoi(digits) == 0)
                fail(token, "length must be a whole number of steps");
            e.length = std::stoi(digits);
        }
        // A rest skips the name check but keeps its length, so read still moves on by it.
        if (e.what == "-") return e;
        bool known = part_.kind == PartKind::Melody ? noteNumber(e.what).has_value()
                                                    : chordNotes(e.what, part_.octave).has_value();
        if (!known) fail(token, part_.kind == PartKind::Melody ? "not a note" : "not a chord");
        return e;
    }

    const Song& song_;
    const Part& part_;
    int steps_ = 0;
};

void play(Track& out, const Song& song, const Part& part, const Event& e) {
    if (e.what == "-") return;
    const double step = song.stepSeconds();
    const double at = e.step * step;
    Tone tone = part.sound;
    switch (part.kind) {
        case PartKind::Melody:
            tone.fromHz = noteHz(*noteNumber(e.what));
            tone.seconds = e.length * step * part.legato;
            addTone(out, at, tone);
            break;
        case PartKind::Arpeggio: {
            auto notes = *chordNotes(e.what, part.octave);
            // A chord of 57, 60, 64 gains 69 and becomes a cycle of four, so 16 steps at one note
            // per step run through it four times. Larger chords cycle as they are.
            if (notes.size() == 3) notes.push_back(notes[0] + 12);  // up through the octave
            const double each = step / part.arpPerStep;
            tone.seconds = each * part.legato;
            for (int k = 0; k < e.length * part.arpPerStep; ++k) {
                tone.fromHz = noteHz(notes[std::size_t(k) % notes.size()]);
                addTone(out, at + k * each, tone);
            }
            break;
        }
        case PartKind::Chords: {
            auto notes = *chordNotes(e.what, part.octave);
            tone.seconds = e.length * step * part.legato;
            // Keeps chords of different sizes about equally loud: with four notes, each plays at
            // half the gain.
            tone.gain /= std::sqrt(double(notes.size()));
            for (int n : notes) {
                tone.fromHz = noteHz(n);
                addTone(out, at, tone);
            }
            break;
        }
        case PartKind::Drums: {
            for (const Tone& t : drumHit(e.what[0], unsigned(e.step) + 1u)) addTone(out, at, t);
            break;
        }
    }
}

}  // namespace

Track render(const Song& song, int rate) {
    if (song.parts.empty()) throw std::invalid_argument(song.name + ": no parts");
    std::vector<Table> tables;
    for (const Part& part : song.parts) tables.push_back(Reader(song, part).read());
    const int steps = tables.front().steps;
    for (std::size_t i = 0; i < tables.size(); ++i)
        if (tables[i].steps != steps)
            throw std::invalid_argument(song.name + ": " + song.parts[i].name + " lasts " +
                                        std::to_string(tables[i].steps) + " steps, " + song.parts.front().name +
                                        " " + std::to_string(steps));

    // Rounded once from the whole length, so no error builds up from step to step: 256 steps at
    // 144 bpm and 22050 Hz give 588000 samples.
    const auto length = std::size_t(std::llround(steps * song.stepSeconds() * rate));
    Track mix(rate, length, song.loop);
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const Part& part = song.parts[i];
        // A track of its own lets the echo act on this part alone; the volume then scales notes
        // and repeats together.
        Track line(rate, length, song.loop);
        for (const Event& e : tables[i].events) play(line, song, part, e);
        if (part.echo.steps > 0)
            line.echo(std::size_t(std::llround(part.echo.steps * song.stepSeconds() * rate)), part.echo.feedback,
                      part.echo.wet);
        mix.mix(line, part.volume);
    }
    // Filtered last, because on a loop the filter takes its starting state from the finished mix,
    // wrapped tails included.
    if (song.lowpassHz > 0.0) mix.lowpass(song.lowpassHz);
    return mix;
}

}  // namespace synth
