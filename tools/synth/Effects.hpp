#pragma once
// The game's short sound effects, each a few layered tones.
#include "Track.hpp"

namespace synth::effects {

Track shot(int rate);
Track shotQuick(int rate);
Track shotMulti(int rate);
Track bombDrop(int rate);
Track bombBlast(int rate);
Track explodeSmall(int rate);
Track explodeBig(int rate);
Track enemyShot(int rate);
Track enemyShotHeavy(int rate);
Track pickup(int rate);
Track powerup(int rate);
Track shieldUp(int rate);
Track door(int rate);
Track click(int rate);
/// The fire gauge full: a short falling buzz.
Track overheat(int rate);

}  // namespace synth::effects
