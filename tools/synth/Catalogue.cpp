#include "Catalogue.hpp"

#include "Effects.hpp"
#include "Jingles.hpp"
#include "songs/Songs.hpp"

namespace synth {

// Peaks leave headroom for several sounds at once; music is levelled by
// loudness so no tune jumps out against another.
static Entry effect(std::string name, Track (*make)(int), double peak) {
    return {std::move(name), [make, peak](int rate) {
                Track t = make(rate);
                t.normalize(peak);
                return t;
            }};
}

static Entry jingle(Song (*make)(), double peak) {
    Song song = make();
    std::string name = song.name;
    return {name, [song = std::move(song), peak](int rate) {
                Track t = render(song, rate);
                t.trimSilence();
                t.normalize(peak);
                return t;
            }};
}

static Entry music(Song (*make)()) {
    Song song = make();
    std::string name = song.name;
    return {name, [song = std::move(song)](int rate) {
                Track t = render(song, rate);
                t.normalize(0.85, 0.2);
                return t;
            }};
}

std::vector<Entry> catalogue() {
    using namespace effects;
    return {
        effect("shot", shot, 0.5),
        effect("shot_quick", shotQuick, 0.45),
        effect("shot_multi", shotMulti, 0.55),
        effect("bomb_drop", bombDrop, 0.45),
        effect("bomb_blast", bombBlast, 0.9),
        effect("explode_small", explodeSmall, 0.7),
        effect("explode_big", explodeBig, 0.9),
        effect("enemy_shot", enemyShot, 0.45),
        effect("enemy_shot_heavy", enemyShotHeavy, 0.55),
        effect("pickup", pickup, 0.5),
        effect("powerup", powerup, 0.6),
        effect("shield_up", shieldUp, 0.55),
        effect("door", door, 0.7),
        effect("click", click, 0.4),
        effect("overheat", overheat, 0.5),
        jingle(jingles::extraLife, 0.7),
        jingle(jingles::gameOver, 0.7),
        jingle(jingles::stageClear, 0.75),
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
