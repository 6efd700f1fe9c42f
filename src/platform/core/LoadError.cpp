#include "platform/core/LoadError.hpp"

#include "platform/core/Printable.hpp"

namespace platform {

std::string LoadError::str() const {
    // Every part may come from a mod: its file names, its ids, its values.
    std::string s = printable(file);
    if (!path.empty()) s += ": " + printable(path);
    return s + ": " + printable(message);
}

std::string describe(const LoadErrors& errors) {
    std::string out;
    for (auto& e : errors) out += e.str() + "\n";
    return out;
}

}  // namespace platform
