/*
 * Turns a song's text tables into sound. For a song with sections, arranged first strings the
 * section tables together in form order into one table per instrument. Reader then parses each
 * table into events counted in steps, and readAll insists that all tables are equally long. Last,
 * render plays each instrument's events into a track of its own, adds its echo and mixes it in.
 * Bad tables throw std::invalid_argument before a sample is made, so play can rely on every name
 * being valid. The reverse of arranged is divide, which cuts full-length tables into sections.
 */
#include "Song.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "Drums.hpp"
#include "Notes.hpp"

namespace synth {

namespace {

/// One entry of a table: what sounds, from which step, for how many.
struct Event {
    std::string what;
    // Counted from 0 at the start of the table.
    int step = 0;
    int length = 1;
};

// The total is kept apart from the events because drum rests leave no event: "k..." has one event
// but four steps.
struct Table {
    std::vector<Event> events;
    int steps = 0;
};

// Parses one instrument's table. Its step counter starts at 0 and is never reset, so a Reader
// serves for one read; it also holds references, so song and instrument must outlive it.
class Reader {
public:
    Reader(const Song& song, const Instrument& instrument) : song_(song), instrument_(instrument) {}

    [[noreturn]] void fail(const std::string& token, const std::string& why) const {
        throw std::invalid_argument(song_.name + ": " + instrument_.name + ": \"" + token + "\" at step " +
                                    std::to_string(steps_) + ": " + why);
    }

    // Bar lines add no time and only check the count. With 16 steps to a bar, one after step 18
    // fails with "2 steps into a bar", while one at the very start or end passes.
    void barLine(const std::string& token) {
        if (steps_ % song_.stepsPerBar != 0)
            fail(token, "bar line " + std::to_string(steps_ % song_.stepsPerBar) + " steps into a bar");
    }

    Table read() {
        Table table;
        // A bar line needs no spaces round it, so tables may run on across lines.
        std::string text;
        for (char c : instrument_.notes) text += c == '|' ? std::string(" | ") : std::string(1, c);
        std::istringstream words{text};
        std::string token;
        while (words >> token) {
            if (token == "|") {
                barLine(token);
            } else if (instrument_.kind == TableKind::Drums) {
                // In a drum table each character is a step, so spaces are free: "k.s." and "k. s."
                // read alike.
                for (char c : token) {
                    if (c != '.') {
                        // Only asks whether the character names a drum; the tones are thrown away
                        // here and made again in play.
                        if (drumHit(c, 1).empty())
                            fail(token, std::string("'") + c + "' is not a drum (k s h o c t K S C)");
                        table.events.push_back({std::string(1, c), steps_, 1});
                    }
                    ++steps_;
                }
            } else {
                table.events.push_back(note(token));
                // Rests are events too in these tables, so each event starts where the one before
                // it ended.
                steps_ += table.events.back().length;
            }
        }
        table.steps = steps_;
        return table;
    }

private:
    // "C4:2" gives C4 for two steps, and "C4" alone lasts one. The position comes from steps_,
    // which read moves on afterwards.
    Event note(const std::string& token) const {
        Event e{token, steps_, 1};
        if (auto colon = token.find(':'); colon != std::string::npos) {
            e.what = token.substr(0, colon);
            std::string digits = token.substr(colon + 1);
            // At most three digits, so 999 steps is the longest note and std::stoi cannot
            // overflow.
            if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos ||
                std::stoi(digits) == 0)
                fail(token, "length must be a whole number of steps");
            e.length = std::stoi(digits);
        }
        if (e.what == "-") return e;
        // Arpeggios are checked as chords, with the same octave that play uses, so play may
        // dereference the result unchecked.
        bool known = instrument_.kind == TableKind::Melody ? noteNumber(e.what).has_value()
                                                           : chordNotes(e.what, instrument_.octave).has_value();
        if (!known) fail(token, instrument_.kind == TableKind::Melody ? "not a note" : "not a chord");
        return e;
    }

    const Song& song_;
    const Instrument& instrument_;
    int steps_ = 0;
};

// Adds the sound of one event to out. Times follow from the step number rather than a running sum,
// so rounding errors do not build up over a song.
void play(Track& out, const Song& song, const Instrument& instrument, const Event& e) {
    if (e.what == "-") return;
    const double step = song.stepSeconds();
    const double at = e.step * step;
    Tone tone = instrument.sound;
    // Melody notes use this sum; the arpeggio and chord cases overwrite it with place(k).
    tone.pan = std::clamp(tone.pan + instrument.pan, -1.0, 1.0);
    // Notes of a chord or an arpeggio take turns left and right of the instrument's place.
    auto place = [&](std::size_t k) {
        return std::clamp(instrument.pan + (k % 2 ? instrument.spread : -instrument.spread), -1.0, 1.0);
    };
    switch (instrument.kind) {
        case TableKind::Melody:
            tone.fromHz = noteHz(*noteNumber(e.what));
            // A legato of 0.9 sounds a note for nine tenths of its steps; the next one's start
            // does not move.
            tone.seconds = e.length * step * instrument.legato;
            addTone(out, at, tone);
            break;
        case TableKind::Arpeggio: {
            auto notes = *chordNotes(e.what, instrument.octave);
            // C E G becomes C E G C, a cycle of four. Chords of four notes already have that
            // length.
            if (notes.size() == 3) notes.push_back(notes[0] + 12);  // up through the octave
            const double each = step / instrument.arpPerStep;
            tone.seconds = each * instrument.legato;
            // Four steps at two notes per step play eight notes, going twice through the cycle.
            // Each event starts again from the lowest note.
            for (int k = 0; k < e.length * instrument.arpPerStep; ++k) {
                tone.fromHz = noteHz(notes[std::size_t(k) % notes.size()]);
                tone.pan = place(std::size_t(k));
                addTone(out, at + k * each, tone);
            }
            break;
        }
        case TableKind::Chords: {
            auto notes = *chordNotes(e.what, instrument.octave);
            tone.seconds = e.length * step * instrument.legato;
            // Holds a chord's overall power about level whatever its size: four notes each get
            // half the gain.
            tone.gain /= std::sqrt(double(notes.size()));
            for (std::size_t k = 0; k < notes.size(); ++k) {
                tone.fromHz = noteHz(notes[k]);
                tone.pan = place(k);
                addTone(out, at, tone);
            }
            break;
        }
        case TableKind::Drums: {
            // The second argument comes from the step, so it changes along the table but is the
            // same in every rendering.
            for (Tone t : drumHit(e.what[0], unsigned(e.step) + 1u)) {
                t.pan = std::clamp(t.pan + instrument.pan, -1.0, 1.0);
                addTone(out, at, t);
            }
            break;
        }
    }
}

// With sections, each instrument's table is its tables in form order, with rests
// where a section leaves the instrument out.
std::vector<Instrument> arranged(const Song& song) {
    // Without sections the instruments already hold full tables, and form is not looked at.
    if (song.sections.empty()) return song.instruments;
    auto fail = [&](const std::string& where, const std::string& why) {
        throw std::invalid_argument(song.name + ": " + where + ": " + why);
    };
    auto instrumentIndex = [&](const std::string& name) {
        for (std::size_t i = 0; i < song.instruments.size(); ++i)
            if (song.instruments[i].name == name) return i;
        // One past the last index stands for "not found".
        return song.instruments.size();
    };
    // Section tables are appended to notes below, so text already there would push this instrument
    // late.
    for (const Instrument& instrument : song.instruments)
        if (!instrument.notes.empty()) fail(instrument.name, "has its own table in a song of sections");

    // Each section: its table per instrument (empty: rests) and its length.
    struct Laid {
        // In the order of song.instruments, as laid is in the order of song.sections; the form
        // loop relies on both.
        std::vector<std::string> tables;
        int steps = 0;
    };
    std::vector<Laid> laid;
    for (const Section& section : song.sections) {
        // -1 means no table has been read yet; the first one sets the length that the others must
        // match.
        Laid l{std::vector<std::string>(song.instruments.size()), -1};
        std::string first;
        for (const auto& [name, notes] : section.tables) {
            std::size_t i = instrumentIndex(name);
            if (i == song.instruments.size()) fail("section " + section.name, "no part \"" + name + "\"");
            // Works on a copy to keep the kind and octave, with a name that tells error messages
            // which section is at fault.
            Instrument instrument = song.instruments[i];
            instrument.name = name + " in " + section.name;
            instrument.notes = notes;
            int n = Reader(song, instrument).read().steps;
            if (l.steps < 0) {
                l.steps = n;
                first = name;
            } else if (n != l.steps) {
                fail("section " + section.name,
                     name + " lasts " + std::to_string(n) + " steps, " + first + " " + std::to_string(l.steps));
            }
            l.tables[i] = notes;
        }
        // Catches a section with no tables and one whose tables are all empty. An empty table
        // beside a longer one fails the length check above, so from here on an empty string can
        // only mean that the instrument is left out.
        if (l.steps <= 0) fail("section " + section.name, "plays nothing");
        // Rests are filled in by the bar, and the bar lines of the next section count from here.
        if (l.steps % song.stepsPerBar != 0)
            fail("section " + section.name, std::to_string(l.steps) + " steps is not a whole number of bars");
        laid.push_back(std::move(l));
    }

    std::vector<Instrument> instruments = song.instruments;
    std::istringstream words{song.form};
    std::string name;
    // A name may come up repeatedly, as in "A B A"; its tables are appended each time.
    while (words >> name) {
        auto it =
            std::find_if(song.sections.begin(), song.sections.end(), [&](const Section& s) { return s.name == name; });
        if (it == song.sections.end()) fail("form", "no section \"" + name + "\"");
        const Laid& l = laid[std::size_t(it - song.sections.begin())];
        for (std::size_t i = 0; i < instruments.size(); ++i) {
            if (!l.tables[i].empty()) {
                // The bar line also keeps the last note of one section apart from the first of the
                // next.
                instruments[i].notes += l.tables[i] + " | ";
                continue;
            }
            const bool drums = instruments[i].kind == TableKind::Drums;
            // One rest per bar, such as "-:16 | ", stays within the three-digit limit however long
            // the section is. Drum tables have no "-" and get a row of dots instead.
            for (int bar = 0; bar < l.steps / song.stepsPerBar; ++bar)
                instruments[i].notes += (drums ? std::string(std::size_t(song.stepsPerBar), '.')
                                               : "-:" + std::to_string(song.stepsPerBar)) +
                                        " | ";
        }
    }
    // Every section named adds text to each instrument, so checking the first is enough. There is
    // one, since each section that got this far has a table for a known instrument.
    if (instruments.front().notes.empty()) fail("form", "names no section");
    return instruments;
}

// Parses every table and compares its length with the first one's. The results are in the order of
// instruments, and there is at least one, so callers may use front().
std::vector<Table> readAll(const Song& song, const std::vector<Instrument>& instruments) {
    if (instruments.empty()) throw std::invalid_argument(song.name + ": no parts");
    std::vector<Table> tables;
    for (const Instrument& instrument : instruments) tables.push_back(Reader(song, instrument).read());
    const int steps = tables.front().steps;
    for (std::size_t i = 0; i < tables.size(); ++i)
        if (tables[i].steps != steps)
            throw std::invalid_argument(song.name + ": " + instruments[i].name + " lasts " +
                                        std::to_string(tables[i].steps) + " steps, " + instruments.front().name + " " +
                                        std::to_string(steps));
    return tables;
}

}  // namespace

// Replaces the instruments' full tables with one section per cut. It does not set song.form, which
// arranged needs to put the sections in order.
void divide(Song& song, const std::vector<Cut>& cuts) {
    std::vector<Table> tables = readAll(song, song.instruments);
    for (const Cut& c : cuts) {
        // Bars count from 0 and the end is exclusive: from bar 4 for 8 bars of 16 steps covers
        // steps 64 to 191.
        const int from = c.fromBar * song.stepsPerBar, to = from + c.bars * song.stepsPerBar;
        if (c.bars <= 0 || to > tables.front().steps)
            throw std::invalid_argument(song.name + ": section " + c.name + " runs past the end of the song");
        Section section{c.name};
        for (std::size_t i = 0; i < song.instruments.size(); ++i) {
            const Instrument& instrument = song.instruments[i];
            std::string table;
            int at = from;
            for (const Event& e : tables[i].events) {
                if (e.step + e.length <= from || e.step >= to) continue;
                // An event is never split, since a note cut in two would be struck twice.
                if (e.step < from || e.step + e.length > to)
                    throw std::invalid_argument(song.name + ": " + instrument.name + ": \"" + e.what + "\" at step " +
                                                std::to_string(e.step) + " runs across the start or end of section " +
                                                c.name);
                if (instrument.kind == TableKind::Drums) {
                    // Puts back the rests that have no event: a hit at step 20 with at = 16
                    // becomes "....k".
                    table += std::string(std::size_t(e.step - at), '.') + e.what;
                } else {
                    table += e.what + ":" + std::to_string(e.length) + " ";
                }
                at = e.step + e.length;
            }
            // Fills up after the last hit, so that the drums last as long as the section's other
            // tables.
            if (instrument.kind == TableKind::Drums)
                table += std::string(std::size_t(to - at), '.');
            else if (at < to)
                table += "-:" + std::to_string(to - at);
            section.tables.emplace_back(instrument.name, table);
        }
        song.sections.push_back(std::move(section));
    }
    // Needed because arranged refuses a song that has both sections and tables of its own.
    for (Instrument& instrument : song.instruments) instrument.notes.clear();
}

// Runs the same checks as render and throws the same errors, but makes no sound.
int steps(const Song& song) { return readAll(song, arranged(song)).front().steps; }

Track render(const Song& song, int rate) {
    const std::vector<Instrument> instruments = arranged(song);
    const std::vector<Table> tables = readAll(song, instruments);
    const int steps = tables.front().steps;
    // Rounded, as a product just under a whole number would otherwise lose a sample. 32 steps of
    // 0.125 s at 44100 Hz make 176400.
    const auto length = std::size_t(std::llround(steps * song.stepSeconds() * rate));
    Track mix(rate, length, song.loop);
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const Instrument& instrument = instruments[i];
        // A track for each instrument keeps its echo and volume off the others.
        Track line(rate, length, song.loop);
        for (const Event& e : tables[i].events) play(line, song, instrument, e);
        // The delay is given in steps, so it follows the tempo: 2 steps of 0.125 s at 44100 Hz are
        // 11025 samples.
        if (instrument.echo.steps > 0)
            line.echo(std::size_t(std::llround(instrument.echo.steps * song.stepSeconds() * rate)),
                      instrument.echo.feedback, instrument.echo.wet, instrument.echo.crossed);
        mix.mix(line, instrument.volume);
    }
    // Filters the finished mix once, echoes included; zero leaves it as it is.
    if (song.lowpassHz > 0.0) mix.lowpass(song.lowpassHz);
    return mix;
}

}  // namespace synth
