#pragma once
// The shipped scene and prefab files as plain JSON, for tests that look at
// what the game data holds rather than at how it runs.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace scenes_test {

/// Every shipped scene (or prefab) by name.
std::map<std::string, nlohmann::json> shipped(const std::string& folder);

/// Calls `fn` for every object of a scene or prefab, children included, with
/// the chain of objects above it (outermost first).
void forEachObject(const nlohmann::json& file,
                   const std::function<void(const nlohmann::json&, const std::vector<const nlohmann::json*>&)>& fn);

/// The components of one object (empty for a prefab instance).
const nlohmann::json& components(const nlohmann::json& object);

/// The first component of `type` on the object, or null.
const nlohmann::json* component(const nlohmann::json& object, const std::string& type);

}  // namespace scenes_test
