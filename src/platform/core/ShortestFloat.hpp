#pragma once
// A float in the fewest digits that read back the same float, byte for byte
// what std::to_chars(first, last, float) writes, at a fraction of its cost:
// the trace writes dozens of floats a line.

namespace platform {

/// Writes `v` at `out` ("0.17374988", "-0", "1e+06", "123456790528"; "inf",
/// "-nan" and the like as well) and returns one past its end, with no
/// terminating zero. The text is at most 15 bytes, but up to 16 bytes at `out`
/// may be written: the caller gives 16.
char* writeShortest(char* out, float v);

}  // namespace platform
