/*
 * Turns load errors into text, one line each, leaving out the path part when it is empty.
 */
#include "platform/core/LoadError.hpp"

namespace platform {

std::string LoadError::str() const {
    std::string s = file;
    if (!path.empty()) s += ": " + path;
    return s + ": " + message;
}

std::string describe(const LoadErrors& errors) {
    std::string out;
    for (auto& e : errors) out += e.str() + "\n";
    return out;
}

}  // namespace platform
