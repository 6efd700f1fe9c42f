/*
 * Adds the instruments that breaks and builds rely on, and sets the stereo placement of a song's
 * instruments. Both functions change the caller's Song in place and find parts by exact name. The
 * songs call addBreakParts before seat, so that an added pad is spread too.
 */
#include "songs/Form.hpp"

#include <algorithm>

namespace synth::songs {

void addBreakParts(Song& song) {
    auto has = [&](const char* name) {
        return std::any_of(song.instruments.begin(), song.instruments.end(),
                           [&](const Instrument& p) { return p.name == name; });
    };
    if (!has("pad"))
        song.instruments.push_back({.name = "pad",
                                    .kind = TableKind::Chords,
                                    .sound = instruments::PAD,
                                    .octave = 3,
                                    .legato = 0.95,
                                    .volume = 0.8});
    // Appended without looking for an existing one, so call this once per song.
    song.instruments.push_back({.name = "riser", .sound = RISER, .legato = 0.97});
}

// Names not listed here keep the pan and spread they came with.
void seat(Song& song) {
    for (Instrument& p : song.instruments) {
        if (p.name == "lead") {
            p.pan = 0.3;
            p.echo.crossed = true;
        } else if (p.name == "arpeggio" || p.name == "drips") {
            p.pan = -0.45;
            p.spread = 0.35;
        } else if (p.name == "counter") {
            p.pan = -0.5;
        } else if (p.name == "pad" || p.name == "horns") {
            p.spread = 0.8;
        } else if (p.name == "wind") {
            p.pan = 0.4;
        }
    }
}

}  // namespace synth::songs
