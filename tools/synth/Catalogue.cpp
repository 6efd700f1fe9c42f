/*
 * Lists the sounds under their file names and pairs each with a function that renders it on demand
 * at a given sample rate. The helpers wrap an effect function or a song in an Entry, and each
 * wrapper ends in level, so a track either comes back at the loudness target or the call throws.
 * Songs are built while the list is made; rendering waits until an entry's make is called.
 */
#include "Catalogue.hpp"

#include <cmath>
#include <stdexcept>

#include "Effects.hpp"
#include "Jingles.hpp"
#include "Loudness.hpp"
#include "songs/Songs.hpp"

namespace synth {

void level(Track& track, const std::string& name) {
    const double loudness = integratedLoudness(track);
    // A loudness of minus infinity would make the gain below infinite, so stop here.
    if (!std::isfinite(loudness)) throw std::runtime_error(name + ": silent");
    const double gain = std::pow(10.0, (LOUDNESS_TARGET - loudness) / 20.0);
    // Tested before scaling, so a rejected track is left unchanged. At -22 LUFS the gain is
    // 10^(6/20), about 2: a peak of 0.4 passes at 0.8, while 0.5 would reach 1.0 and throws.
    if (track.peak() * gain > PEAK_CEILING)
        throw std::runtime_error(name + ": at " + std::to_string(int(LOUDNESS_TARGET)) + " LUFS it would peak at " +
                                 std::to_string(track.peak() * gain) + " of full scale");
    track.scale(gain);
}

static Entry effect(const std::string& name, Track (*make)(int)) {
    return {name, false, [make, name](int rate) {
                Track t = make(rate);
                level(t, name);
                return t;
            }};
}

static Entry jingle(Song (*make)()) {
    Song song = make();
    std::string name = song.name;
    return {name, false, [song = std::move(song)](int rate) {
                Track t = render(song, rate);
                // Trimmed first, so the loudness is measured on the track that is returned; music
                // skips this step.
                t.trimSilence();
                level(t, song.name);
                return t;
            }};
}

static Entry music(Song (*make)()) {
    Song song = make();
    std::string name = song.name;
    return {name, true, [song = std::move(song)](int rate) {
                Track t = render(song, rate);
                level(t, song.name);
                return t;
            }};
}

std::vector<Entry> catalogue() {
    using namespace effects;
    return {
        effect("shot", shot),
        effect("shot_quick", shotQuick),
        effect("shot_multi", shotMulti),
        effect("bomb_drop", bombDrop),
        effect("bomb_blast", bombBlast),
        effect("explode_small", explodeSmall),
        effect("explode_big", explodeBig),
        effect("enemy_shot", enemyShot),
        effect("enemy_shot_heavy", enemyShotHeavy),
        effect("pickup", pickup),
        effect("powerup", powerup),
        effect("shield_up", shieldUp),
        effect("door", door),
        effect("click", click),
        effect("overheat", overheat),
        jingle(jingles::extraLife),
        jingle(jingles::gameOver),
        jingle(jingles::stageClear),
        music(songs::title),
        music(songs::coast),
        music(songs::caves),
        music(songs::city),
        music(songs::fortress),
        music(songs::storm),
        music(songs::base),
        music(songs::ending),
    };
}

}  // namespace synth
