#pragma once
// Text from mod files and scripts on its way to a terminal: an ESC sequence
// there could set the title or clear the screen, and a NUL cuts a report short.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

/// `text` with every control byte but line ends and tabs (NUL, ESC, CR, DEL,
/// ...) written as `\xNN`, so each one shows and none acts.
std::string printable(std::string_view text);

/// `text` between double quotes, cut after `maxBytes` bytes with "..." (a
/// 10 MB word in a bad line is not copied into its message). Not yet
/// printable: the message is, where it is printed.
std::string quotedForMessage(std::string_view text, std::size_t maxBytes = 60);

}  // namespace platform
