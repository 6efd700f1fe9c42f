#include "platform/core/DumpWriter.hpp"

#include <charconv>
#include <cmath>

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

void JsonText::key(std::string_view name) {
    separate();
    quoted(name);
    out_ += ':';
    afterKey_ = true;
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
    appendNumber(out_, v);
}

void JsonText::number(double v) {
    separate();
    appendNumber(out_, v);
}

void JsonText::string(std::string_view s) {
    separate();
    quoted(s);
}

static bool plain(char c) { return c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20; }

void JsonText::quoted(std::string_view s) {
    out_ += '"';
    std::size_t run = 0;
    while (run < s.size() && plain(s[run])) ++run;
    out_.append(s.data(), run);
    for (char c : s.substr(run)) {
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
                } else {
                    out_ += c;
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
