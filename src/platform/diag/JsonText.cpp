#include "platform/diag/JsonText.hpp"

#include "platform/diag/ShortestFloat.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

namespace platform {

void JsonText::grow(std::size_t n) {
    // A trace line is a few kilobytes: room for one at a time keeps the
    // zeros a resize writes few.
    out_.resize(used_ + n + 1024);
}

static bool plain(char c) {
    auto u = static_cast<unsigned char>(c);
    return c != '"' && c != '\\' && u >= 0x20 && u < 0x80;
}

// Names and most texts need no escapes: then the quotes and the letters go
// in with one grow of the text.
static bool allPlain(std::string_view s) {
    for (char c : s)
        if (!plain(c)) return false;
    return true;
}

// `"s"`, and a colon after it for a key.
static char* plainQuoted(char* p, std::string_view s, bool colon) {
    *p++ = '"';
    std::memcpy(p, s.data(), s.size());
    p += s.size();
    *p++ = '"';
    if (colon) *p++ = ':';
    return p;
}

void JsonText::key(std::string_view name) {
    separate();
    if (allPlain(name)) {
        char* p = room(name.size() + 3);
        used_ = static_cast<std::size_t>(plainQuoted(p, name, true) - out_.data());
    } else {
        quoted(name);
        put(':');
    }
    comma_ = false;
}

std::string JsonText::quotedKey(std::string_view name) {
    std::string out;
    {
        JsonText text(out);
        text.quoted(name);
        text.put(':');
    }
    return out;
}

void JsonText::integer(int64_t v) {
    separate();
    char* p = room(24);
    used_ = static_cast<std::size_t>(std::to_chars(p, p + 24, v).ptr - out_.data());
}

void JsonText::number(float v) {
    separate();
    if (!std::isfinite(v)) return put("null");
    char* p = room(SHORTEST_ROOM);
    used_ = static_cast<std::size_t>(writeShortest(p, v) - out_.data());
}

void JsonText::number(double v) {
    separate();
    if (!std::isfinite(v)) return put("null");
    char* p = room(32);
    used_ = static_cast<std::size_t>(std::to_chars(p, p + 32, v).ptr - out_.data());
}

void JsonText::string(std::string_view s) {
    separate();
    if (!allPlain(s)) return quoted(s);
    char* p = room(s.size() + 2);
    used_ = static_cast<std::size_t>(plainQuoted(p, s, false) - out_.data());
}

// Length of the well-formed UTF-8 sequence at the start of `s`, 0 when it is not one.
static std::size_t utf8Length(std::string_view s) {
    auto b = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char lead = b(0);
    std::size_t n = lead >= 0xf0 && lead <= 0xf4 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 && lead <= 0xdf ? 2 : 0;
    if (n == 0 || n > s.size()) return 0;
    for (std::size_t i = 1; i < n; ++i)
        if ((b(i) & 0xc0) != 0x80) return 0;
    // Overlong, surrogate and beyond-Unicode forms.
    if ((lead == 0xe0 && b(1) < 0xa0) || (lead == 0xed && b(1) > 0x9f) || (lead == 0xf0 && b(1) < 0x90) ||
        (lead == 0xf4 && b(1) > 0x8f))
        return 0;
    return n;
}

void JsonText::quoted(std::string_view s) {
    put('"');
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t run = i;
        while (run < s.size() && plain(s[run])) ++run;
        put(s.substr(i, run - i));
        if (run == s.size()) break;
        char c = s[run];
        i = run + 1;
        switch (c) {
            case '"': put("\\\""); break;
            case '\\': put("\\\\"); break;
            case '\n': put("\\n"); break;
            case '\t': put("\\t"); break;
            case '\r': put("\\r"); break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    static const char* HEX = "0123456789abcdef";
                    put("\\u00");
                    put(HEX[(c >> 4) & 0xf]);
                    put(HEX[c & 0xf]);
                } else if (std::size_t n = utf8Length(s.substr(run))) {
                    put(s.substr(run, n));
                    i = run + n;
                } else {
                    // A byte that is not UTF-8 (a prefs file, say) must not make
                    // the whole dump unreadable.
                    put("\\ufffd");
                }
        }
    }
    put('"');
}

}  // namespace platform
