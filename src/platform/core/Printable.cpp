/*
 * Prepares text for messages: one function escapes control bytes, the other quotes and shortens.
 */
#include "platform/core/Printable.hpp"

namespace platform {

std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control bytes.
        auto c = static_cast<unsigned char>(ch);
        if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7f) {
            static const char HEX[] = "0123456789abcdef";
            // Byte 0x1b gives digits 1 and b.
            out += "\\x";
            out += HEX[c >> 4];
            out += HEX[c & 0xf];
        } else {
            out += ch;
        }
    }
    return out;
}

std::string quotedForMessage(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return "\"" + std::string(text) + "\"";
    return "\"" + std::string(text.substr(0, maxBytes)) + "...\"";
}

}  // namespace platform
