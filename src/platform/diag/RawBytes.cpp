/*
 * Buffer growth and string storage for the byte form of values.
 */
#include "platform/diag/RawBytes.hpp"

#include <algorithm>

namespace platform {

void RawBytes::grow(std::size_t n) { buf_.resize(std::max(buf_.size() * 2, used_ + n + 256)); }

void RawBytes::string(std::string_view s) {
    // The length keeps "ab", "c" apart from "a", "bc".
    uint32_t n = static_cast<uint32_t>(s.size());
    put('s', &n, sizeof n);
    if (used_ + s.size() > buf_.size()) grow(s.size());
    std::memcpy(&buf_[used_], s.data(), s.size());
    used_ += s.size();
}

}  // namespace platform
