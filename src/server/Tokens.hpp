#pragma once
// A player's secret: 256 random bits as hex. The server keeps only its
// SHA-256 and compares hashes in constant time.
#include <string>
#include <string_view>

namespace server {

inline constexpr std::size_t TOKEN_HEX = 64;

/// A new token from the system's random source; throws when it has none.
std::string newToken();
/// True for 64 lowercase hex digits: anything else is no token of ours.
bool looksLikeToken(std::string_view token);
/// The 32 bytes of SHA-256 of `text`.
std::string sha256(std::string_view text);
/// Equal, in a time that depends only on the lengths.
bool sameSecret(std::string_view a, std::string_view b);

}  // namespace server
