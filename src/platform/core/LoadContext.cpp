#include "platform/core/LoadContext.hpp"

#include <nlohmann/json.hpp>

#include "platform/audio/AudioOut.hpp"
#include "platform/core/World.hpp"

namespace platform {

std::string describeJson(const nlohmann::json& j) {
    if (j.is_object()) return "an object";
    if (j.is_array()) return j.size() > 4 ? "a list of " + std::to_string(j.size()) : j.dump();
    if (j.is_null()) return "nothing";
    std::string s = j.dump();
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
    for (auto& f : fixes_) {
        SceneObject* o = f.direct.get();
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

bool LoadContext::checkSprite(const std::string& path, const std::string& name) {
    if (name.empty()) return true;
    const SvgFile* svg = world_.assets().sprite(name);
    if (!svg) {
        error(path, Assets::isPlainName(name) ? "no sprite \"" + name + "\" in sprites/"
                                              : "\"" + name + "\" is not a sprite name");
        return false;
    }
    if (svg->ok()) return true;
    error(path, "sprite \"" + name + "\": " + world_.assets().display(svg->path) + " " + svg->problem);
    return false;
}

bool LoadContext::checkSound(const std::string& path, const std::string& name) {
    if (name.empty()) return true;
    if (world_.assets().find("sounds", name, ".wav")) {
        world_.services().audio.prepare({name});
        return true;
    }
    error(path, Assets::isPlainName(name) ? "no sound \"" + name + "\" in sounds/"
                                          : "\"" + name + "\" is not a sound name");
    return false;
}

bool LoadContext::checkScene(const std::string& path, const std::string& name) {
    if (name.empty()) {
        error(path, "no scene named: the name is empty");
        return false;
    }
    if (world_.assets().find("scenes", name, ".json")) return true;
    error(path, Assets::isPlainName(name) ? "no scene \"" + name + "\" in scenes/"
                                          : "\"" + name + "\" is not a scene name");
    return false;
}

PrefabRef LoadContext::prefab(const std::string& path, const std::string& name) {
    PrefabRef ref;
    ref.name = name;
    if (name.empty()) return ref;
    if (!Assets::isPlainName(name)) {
        error(path, "\"" + name + "\" is not a prefab name");
        return ref;
    }
    std::size_t before = errors_.size();
    ref.prefab = world_.prefab(name, errors_);
    if (!ref.prefab && errors_.size() == before) error(path, "no prefab \"" + name + "\" in prefabs/");
    return ref;
}

}  // namespace platform
