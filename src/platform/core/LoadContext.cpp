/*
 * Queues work on objects that may not exist yet and runs it in order in resolve(), which must come
 * after the last addId; failures become errors, not exceptions.
 */
#include "platform/core/LoadContext.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/AudioOut.hpp"
#include "platform/core/World.hpp"

namespace platform {

std::string describeJson(const nlohmann::json& j) {
    if (j.is_object()) return "an object";
    if (j.is_array()) return j.size() > 4 ? "a list of " + std::to_string(j.size()) : j.dump();
    if (j.is_null()) return "nothing";
    std::string s = j.dump();
    // A 70-character text keeps its first 57 and gains three dots, so the result is 60 long.
    return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}

void LoadContext::expected(const std::string& path, const std::string& what, const nlohmann::json& got) {
    error(path, "expected " + what + ", got " + describeJson(got));
}

void LoadContext::deferRef(const std::string& id, const std::string& path, std::function<void(SceneObject&)> fix) {
    fixes_.push_back({id, path, {}, std::move(fix)});
}

void LoadContext::deferOn(ObjectRef object, const std::string& path, std::function<void(SceneObject&)> fix) {
    fixes_.push_back({{}, path, object, std::move(fix)});
}

void LoadContext::resolve() {
    // A fix must not defer another one, since that would grow the vector being walked.
    for (auto& f : fixes_) {
        SceneObject* o = f.direct.get();
        // deferRef leaves direct empty, so its id is looked up only now.
        if (!o) {
            auto it = ids_.find(f.id);
            o = it == ids_.end() ? nullptr : it->second.get();
        }
        if (!o)
            error(f.path, "no object with id \"" + f.id + "\" in this file");
        else
            f.fix(*o);
    }
    fixes_.clear();
}

}  // namespace platform
