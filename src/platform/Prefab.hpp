#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

/// A stored scene object, parsed and validated once, spawned by copy.
struct Prefab {
    std::string name;
    std::string file;      ///< for messages
    nlohmann::json root;   ///< the object description
    bool valid = false;    ///< false while loading or when it had errors
};

}  // namespace platform
