#include "platform/app/Dump.hpp"

#include <cmath>

#include "platform/core/Log.hpp"
#include "platform/services/Prefs.hpp"
#include "platform/core/World.hpp"

namespace platform {

static nlohmann::json num(float f) { return std::isfinite(f) ? nlohmann::json(f) : nlohmann::json(nullptr); }
static nlohmann::json vec(Vec3 v) { return {num(v.x), num(v.y), num(v.z)}; }

nlohmann::json dumpState(World& world, const nlohmann::json& shared, const Log& log) {
    nlohmann::json objects = nlohmann::json::array();
    for (SceneObject* o : world.objects()) {
        nlohmann::json comps = nlohmann::json::array();
        for (auto& c : o->components())
            if (c->type()) comps.push_back(c->type()->name);
        objects.push_back({{"id", o->fileId()},
                           {"name", o->name()},
                           {"tag", o->tag()},
                           {"active", o->activeInHierarchy()},
                           {"position", vec(o->position())},
                           {"rotation", vec(o->eulerAngles())},
                           {"scale", vec(o->localScale())},
                           {"components", comps}});
    }
    nlohmann::json prefs = nlohmann::json::object();
    for (auto& [k, v] : world.services().prefs.all()) prefs[k] = v;
    nlohmann::json scenes = nlohmann::json::array();
    for (auto& l : world.scenesLoaded()) scenes.push_back({{"frame", l.frame}, {"scene", l.scene}});
    return {{"frame", world.time().frameCount()},
            {"time", world.time().clock()},
            {"timeScale", world.time().timeScale()},
            {"scene", world.sceneName()},
            {"scenesLoaded", scenes},
            {"shared", shared},
            {"prefs", prefs},
            {"objects", objects},
            {"log", log.lines()}};
}

}  // namespace platform
