/*
 * Accepts the lowercase https prefix of 8 bytes, followed by at least one printable ASCII byte.
 */
#include "platform/services/System.hpp"

namespace platform {

bool isSafeHttpsUrl(const std::string& url) {
    if (url.rfind("https://", 0) != 0 || url.size() <= 8) return false;
    for (unsigned char c : url)
        if (c <= ' ' || c >= 0x7f) return false;
    return true;
}

}  // namespace platform
