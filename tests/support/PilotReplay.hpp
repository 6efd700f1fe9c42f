#pragma once
// Real runs of the shipped game for the online server's tests and bench.
#include <string>

namespace testing_support {

/// The bytes of a kept replay of the shipped game: Stage01 flown by the
/// autopilot on `seed` for 3000 frames (made once per seed per test binary).
const std::string& pilotReplay(int seed);

}  // namespace testing_support
