#pragma once
// Short tunes that play once: the game's moments of news.
#include "Song.hpp"

namespace synth::jingles {

Song extraLife();
Song gameOver();
Song stageClear();

}  // namespace synth::jingles
