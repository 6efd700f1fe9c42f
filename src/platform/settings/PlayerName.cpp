/*
 * Cleans, measures and shortens player names held as UTF-8 bytes. utf8Length() decides where a
 * character ends, and the other functions step through a name by its answer, so they agree on what
 * one character is. Names for display or storage go through cleanPlayerName(); boardPlayerName()
 * and defaultPlayerName() add the fallbacks for a blank one.
 */
#include "platform/settings/PlayerName.hpp"

#include <algorithm>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace platform {

namespace {

// Length of the UTF-8 sequence starting at `s[at]`, 0 when it is not a whole,
// valid one (the font would draw a broken one as nothing, or refuse the line).
std::size_t utf8Length(std::string_view s, std::size_t at) {
    auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char c = b(at);
    // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so two bytes; a continuation byte
    // such as 0xA9 matches no pattern and gives 0.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || at + n > s.size()) return 0;
    for (std::size_t i = 1; i < n; ++i)
        if ((b(at + i) & 0xC0) != 0x80) return 0;
    return n;
}

}  // namespace

std::size_t nameChars(std::string_view name) {
    std::size_t n = 0;
    // A broken byte has length 0; stepping at least 1 keeps the loop moving and counts it as one
    // character.
    for (std::size_t at = 0; at < name.size(); ++n) at += std::max<std::size_t>(1, utf8Length(name, at));
    return n;
}

std::string namePrefix(std::string_view name, std::size_t chars) {
    std::size_t at = 0;
    for (std::size_t n = 0; at < name.size() && n < chars; ++n) at += std::max<std::size_t>(1, utf8Length(name, at));
    return std::string(name.substr(0, at));
}

void dropLastChar(std::string& name) {
    std::size_t at = name.size();
    // Back over continuation bytes to the start of the last character.
    while (at > 0 && (static_cast<unsigned char>(name[at - 1]) & 0xC0) == 0x80) --at;
    // For "José" (5 bytes) `at` stops at 4, the sequence from byte 3 is 2 long and reaches the
    // end, so 3 bytes stay. If the tail is not one whole character, a single byte goes.
    if (at > 0 && utf8Length(name, at - 1) == name.size() - (at - 1))
        name.resize(at - 1);
    else if (!name.empty())
        name.pop_back();
}

std::string cleanPlayerName(std::string_view name) {
    std::string out;
    for (std::size_t at = 0; at < name.size();) {
        std::size_t n = utf8Length(name, at);
        if (n == 0) {  // not UTF-8: dropped
            ++at;
            continue;
        }
        auto c = static_cast<unsigned char>(name[at]);
        // U+0080-U+009F are encoded as 0xC2 followed by 0x80-0x9F, hence the second test.
        bool control = (n == 1 && (c < 0x20 || c == 0x7F)) ||
                       (n == 2 && c == 0xC2 && static_cast<unsigned char>(name[at + 1]) < 0xA0);
        if (control)
            out += ' ';
        else
            out += name.substr(at, n);
        at += n;
    }
    std::size_t first = out.find_first_not_of(' '), last = out.find_last_not_of(' ');
    out = first == std::string::npos ? std::string() : out.substr(first, last - first + 1);
    out = namePrefix(out, PLAYER_NAME_CHARS);
    // The cut can fall just after an inner space: 23 letters, a space and more letters would
    // otherwise end in that space.
    if (std::size_t end = out.find_last_not_of(' '); end != std::string::npos) out.resize(end + 1);
    return out;
}

std::string boardPlayerName(std::string_view name) {
    std::string clean = cleanPlayerName(name);
    return clean.empty() ? FALLBACK_PLAYER_NAME : clean;
}

std::string defaultPlayerName(const std::string& override) {
    if (!override.empty()) return boardPlayerName(override);
    // An unset or empty USER falls through to the password database.
    if (const char* u = std::getenv("USER"); u && *u) return boardPlayerName(u);
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name && *pw->pw_name)
        return boardPlayerName(pw->pw_name);
    return FALLBACK_PLAYER_NAME;
}

}  // namespace platform
