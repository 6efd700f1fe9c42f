#pragma once
// The one rule for a player's name, wherever it is kept or shown: the prefs,
// the leaderboard file, the online server's boards, the game over's field.
// UTF-8 (an OS login name may be "José"), at most PLAYER_NAME_CHARS
// characters; every name any of them has stored already passes it.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

/// Longest name kept, in characters (not bytes).
inline constexpr std::size_t PLAYER_NAME_CHARS = 24;
/// The name of a player who gave none and has no login name.
inline constexpr const char* FALLBACK_PLAYER_NAME = "Pilot";

/// Bytes that are not UTF-8 dropped, control characters (tabs, line ends,
/// escapes, U+0080-U+009F) turned into spaces, spaces at either end dropped,
/// at most PLAYER_NAME_CHARS characters. Blank stays empty.
std::string cleanPlayerName(std::string_view name);
/// cleanPlayerName, with FALLBACK_PLAYER_NAME for a blank one: what a board keeps.
std::string boardPlayerName(std::string_view name);
/// `override` if given, else the OS user name, else FALLBACK_PLAYER_NAME; cleaned.
std::string defaultPlayerName(const std::string& override);

/// Characters (not bytes) in `name`; a byte that is not UTF-8 counts as one.
std::size_t nameChars(std::string_view name);
/// At most `chars` characters of `name`, never cutting one in half.
std::string namePrefix(std::string_view name, std::size_t chars);
/// `name` without its last character, all of its bytes.
void dropLastChar(std::string& name);

}  // namespace platform
