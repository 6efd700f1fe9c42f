#pragma once
#include <string>
#include <vector>

namespace platform {

/// One problem in a data file: where it is and what was wrong.
struct LoadError {
    std::string file;     ///< e.g. "assets/scenes/Stage01.json"
    std::string path;     ///< JSON pointer, e.g. "/objects/12/components/0/sped"
    std::string message;  ///< e.g. "expected number, got \"fast\""

    /// "file: path: message", with control bytes shown as \xNN.
    std::string str() const;
};

using LoadErrors = std::vector<LoadError>;

/// Every error on its own line.
std::string describe(const LoadErrors& errors);

}  // namespace platform
