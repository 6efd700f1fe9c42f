#include "platform/core/DumpWriter.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

namespace platform {

void JsonText::open(char c) {
    separate();
    out_ += c;
    ++depth_;
    empty_ |= 1ull << (depth_ - 1);
}

void JsonText::close(char c) {
    out_ += c;
    --depth_;
}

void JsonText::beginObject() { open('{'); }
void JsonText::endObject() { close('}'); }
void JsonText::beginArray() { open('['); }
void JsonText::endArray() { close(']'); }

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

static void appendPlainQuoted(std::string& out, std::string_view s, bool colon) {
    std::size_t at = out.size();
    out.resize(at + s.size() + 2 + (colon ? 1 : 0));
    char* p = out.data() + at;
    *p++ = '"';
    std::memcpy(p, s.data(), s.size());
    p += s.size();
    *p++ = '"';
    if (colon) *p = ':';
}

void JsonText::key(std::string_view name) {
    separate();
    if (allPlain(name)) {
        appendPlainQuoted(out_, name, true);
    } else {
        quoted(name);
        out_ += ':';
    }
    afterKey_ = true;
}

std::string JsonText::quotedKey(std::string_view name) {
    std::string out;
    JsonText text(out);
    text.quoted(name);
    out += ':';
    return out;
}

void JsonText::null() {
    separate();
    out_ += "null";
}

void JsonText::boolean(bool b) {
    separate();
    out_ += b ? "true" : "false";
}

void JsonText::integer(int64_t v) {
    separate();
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, r.ptr);
}

// The shortest digits of a float take a few hundred instructions to find,
// and a trace writes the same values over and over (a colour, a timer every
// tile shares): the last few are kept, by their bits.
static void appendFloat(std::string& out, float v) {
    struct Entry {
        uint32_t bits = 0;
        uint8_t size = 0;  // 0: empty
        char text[23];
    };
    static thread_local Entry memo[256];
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Entry& e = memo[(bits ^ (bits >> 8) ^ (bits >> 16)) & 0xff];
    if (e.size == 0 || e.bits != bits) {
        auto r = std::to_chars(e.text, e.text + sizeof e.text, v);
        e.bits = bits;
        e.size = static_cast<uint8_t>(r.ptr - e.text);
    }
    out.append(e.text, e.size);
}

template <class F>
static void appendNumber(std::string& out, F v) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void JsonText::number(float v) {
    separate();
    if (!std::isfinite(v)) out_ += "null";
    else appendFloat(out_, v);
}

void JsonText::number(double v) {
    separate();
    appendNumber(out_, v);
}

void JsonText::string(std::string_view s) {
    separate();
    if (allPlain(s)) appendPlainQuoted(out_, s, false);
    else quoted(s);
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
    out_ += '"';
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t run = i;
        while (run < s.size() && plain(s[run])) ++run;
        out_.append(s.data() + i, run - i);
        if (run == s.size()) break;
        char c = s[run];
        i = run + 1;
        switch (c) {
            case '"': out_ += "\\\""; break;
            case '\\': out_ += "\\\\"; break;
            case '\n': out_ += "\\n"; break;
            case '\t': out_ += "\\t"; break;
            case '\r': out_ += "\\r"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    static const char* HEX = "0123456789abcdef";
                    out_ += "\\u00";
                    out_ += HEX[(c >> 4) & 0xf];
                    out_ += HEX[c & 0xf];
                } else if (std::size_t n = utf8Length(s.substr(run))) {
                    out_.append(s.data() + run, n);
                    i = run + n;
                } else {
                    // A byte that is not UTF-8 (a prefs file, say) must not make
                    // the whole dump unreadable.
                    out_ += "\\ufffd";
                }
        }
    }
    out_ += '"';
}

void JsonText::raw(std::string_view json) {
    separate();
    out_ += json;
}

void RawBytes::string(std::string_view s) {
    uint32_t n = static_cast<uint32_t>(s.size());
    put('s', &n, sizeof n);
    if (used_ + s.size() > buf_.size()) grow(s.size());
    std::memcpy(&buf_[used_], s.data(), s.size());
    used_ += s.size();
}

}  // namespace platform
