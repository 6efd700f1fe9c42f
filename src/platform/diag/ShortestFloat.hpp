#pragma once
// A float in the fewest digits that read back the same float, byte for byte
// what std::to_chars(first, last, float) writes, at a fraction of its cost:
// the trace writes dozens of floats a line.
#include <cstddef>

namespace platform {

/// What writeShortest may write at `out`: the text is at most 15 bytes, and
/// the bytes after it up to here are scratch.
inline constexpr std::size_t SHORTEST_ROOM = 16;

/// Writes `v` at `out` ("0.17374988", "-0", "1e+06", "123456790528"; "inf",
/// "-nan" and the like as well) and returns one past its end, with no
/// terminating zero. The caller gives SHORTEST_ROOM bytes.
char* writeShortest(char* out, float v);

}  // namespace platform
