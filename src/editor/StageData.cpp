/*
 * Reads the stage's JSON for the editor and describes changes to it. The functions that return a
 * Step leave the stage alone: they list changes as a path, the value before and the value after,
 * where no value before means an addition and no value after a removal. Paths count on the changes
 * being applied in order, since adding or removing an object moves the indices. makeOwn changes
 * the stage it is given, while templateOf and playFrom return altered copies.
 */
#include "editor/StageData.hpp"

#include <algorithm>
#include <cmath>

#include "state/CameraFollow.hpp"
#include "state/Tags.hpp"

namespace editor {

using platform::Vec3;

namespace {

// objectsOf returns a reference, so its empty answer has to outlive the call.
const json EMPTY_LIST = json::array();

json vec(Vec3 v) {
    // Positions are kept to a thousandth of a unit, as a hand-written file would.
    auto r = [](float f) { return std::round(static_cast<double>(f) * 1000.0) / 1000.0; };
    return json::array({r(v.x), r(v.y), r(v.z)});
}

std::string at(std::size_t i) { return "/objects/" + std::to_string(i); }

// Entries are tested for being objects first, since value() throws on anything else.
bool hasComponent(const json& desc, const char* type) {
    if (!desc.contains("components") || !desc["components"].is_array()) return false;
    return std::any_of(desc["components"].begin(), desc["components"].end(),
                       [&](const json& c) { return c.is_object() && c.value("type", "") == type; });
}

}  // namespace

const char* layerTitle(Layer layer) {
    switch (layer) {
        case Layer::Terrain: return "TERRAIN";
        case Layer::Scenery: return "SCENERY";
        case Layer::Things: return "ENEMIES AND ITEMS";
        default: return "MARKERS";
    }
}

// The order decides where several tests hold: a prefab copy tagged as a block is terrain, and one
// that also has a SpriteView still counts among the things.
Layer layerOf(const json& desc) {
    if (!desc.is_object()) return Layer::Markers;
    if (desc.value("tag", "") == state::tags::BLOCK) return Layer::Terrain;
    if (desc.contains("prefab")) return Layer::Things;
    if (hasComponent(desc, "SpriteView")) return Layer::Scenery;
    return Layer::Markers;
}

// An object with a picture or a prefab but no position is on the map too, at the origin that
// positionOf gives it.
bool onMap(const json& desc) {
    return desc.is_object() &&
           (desc.contains("position") || desc.contains("prefab") || hasComponent(desc, "SpriteView"));
}

// Missing or non-numeric coordinates count as 0: [4] reads as (4, 0, 0).
Vec3 positionOf(const json& desc) {
    Vec3 p{};
    if (!desc.is_object() || !desc.contains("position") || !desc["position"].is_array()) return p;
    const json& a = desc["position"];
    auto num = [&](std::size_t i) { return i < a.size() && a[i].is_number() ? a[i].get<float>() : 0.f; };
    return {num(0), num(1), num(2)};
}

// The result points into `stage`, so it must not be kept across a change to the list.
const json& objectsOf(const json& stage) {
    if (stage.is_object() && stage.contains("objects") && stage["objects"].is_array()) return stage["objects"];
    return EMPTY_LIST;
}

// The index one past the last object appends: with three objects the path is /objects/3.
Step placeStep(const json& stage, const std::string& prefab, Vec3 where) {
    json desc = {{"prefab", prefab}, {"position", vec(where)}};
    return {{at(objectsOf(stage).size()), std::nullopt, desc}};
}

Step duplicateStep(const json& stage, const std::vector<std::size_t>& indices, Vec3 by) {
    const json& objects = objectsOf(stage);
    Step step;
    // Each copy lengthens the list by one, so the paths count up from its end, and an index out of
    // range uses up no number. With 5 objects, duplicating 1, 9 and 3 adds /objects/5 and
    // /objects/6.
    std::size_t next = objects.size();
    for (std::size_t i : indices) {
        if (i >= objects.size()) continue;
        json copy = objects[i];
        // An id names one object, so a reference to it must not find the copy as well.
        copy.erase("id");
        copy["position"] = vec(positionOf(copy) + by);
        step.push_back({at(next++), std::nullopt, copy});
    }
    return step;
}

Step removeStep(const json& stage, std::vector<std::size_t> indices) {
    const json& objects = objectsOf(stage);
    // Highest first, so each index still names its object when its turn comes.
    std::sort(indices.begin(), indices.end(), std::greater<>());
    // A repeated index would also remove the neighbour that moved into its place; sorted, 2, 5, 2
    // becomes 5, 2. unique drops only adjacent repeats and so needs the sort.
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    Step step;
    for (std::size_t i : indices)
        if (i < objects.size()) step.push_back({at(i), objects[i], std::nullopt});
    return step;
}

Step moveStep(const json& stage, const std::vector<std::size_t>& indices, Vec3 by) {
    const json& objects = objectsOf(stage);
    Step step;
    for (std::size_t i : indices) {
        if (i >= objects.size()) continue;
        const json& desc = objects[i];
        std::optional<json> before;
        // Left unset for an object without a position, so that undoing removes the position again.
        if (desc.contains("position")) before = desc["position"];
        step.push_back({at(i) + "/position", before, vec(positionOf(desc) + by)});
    }
    return step;
}

// Without a prefab the setting is written into the component, and `component` has to be a valid
// index. With one, it goes under "set" by type name, and the change is made at the highest level
// still missing, so undoing leaves no empty "set" or type entry behind.
Step settingStep(const json& stage, std::size_t index, const std::string& type, std::size_t component,
                 const std::string& setting, const json& value) {
    const json& objects = objectsOf(stage);
    if (index >= objects.size()) return {};
    const json& desc = objects[index];
    std::string base = at(index);
    // The JSON pointer escapes "/" and "~" in a name, so "a/b" becomes /a~1b and stays one level
    // of the path.
    auto key = [](const std::string& k) {
        json::json_pointer p;
        p.push_back(k);
        return p.to_string();
    };
    if (!desc.contains("prefab")) {
        std::string where = base + "/components/" + std::to_string(component) + key(setting);
        const json& comp = desc["components"][component];
        std::optional<json> before;
        if (comp.contains(setting)) before = comp[setting];
        return {{where, before, value}};
    }
    if (!desc.contains("set")) {
        json set = json::object();
        // Builds both levels at once: type T and setting s with value 3 give {"T": {"s": 3}}.
        set[type][setting] = value;
        return {{base + "/set", std::nullopt, set}};
    }
    if (!desc["set"].contains(type)) {
        json settings = json::object();
        settings[setting] = value;
        return {{base + "/set" + key(type), std::nullopt, settings}};
    }
    const json& set = desc["set"][type];
    std::optional<json> before;
    if (set.contains(setting)) before = set[setting];
    return {{base + "/set" + key(type) + key(setting), before, value}};
}

// Does nothing to a stage without a list of objects. Components nested in "children" are not
// visited.
void makeOwn(json& stage, const std::string& name, const std::string& titleScene) {
    if (!stage.is_object() || !stage.contains("objects") || !stage["objects"].is_array()) return;
    for (json& desc : stage["objects"]) {
        if (!desc.is_object() || !desc.contains("components") || !desc["components"].is_array()) continue;
        for (json& c : desc["components"]) {
            if (!c.is_object()) continue;
            std::string type = c.value("type", "");
            if (type == "Leaderboard_Google") {
                // The board is named after the stage: "cave" gives "custom_cave".
                c["leaderBoard"] = "custom_" + name;
                c["keepsBest"] = false;
            }
            if (type == "AppManager") {
                c["isFstStg"] = true;
                c["nxtStgNme"] = titleScene;
            }
        }
    }
}

// Takes out the prefab copies and keeps the rest in order, such as blocks and markers described in
// full. Input without a list of objects gives an empty stage.
json templateOf(const json& from) {
    json out = from;
    if (!out.is_object() || !out.contains("objects") || !out["objects"].is_array())
        return json{{"objects", json::array()}};
    json& objects = out["objects"];
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [](const json& d) { return d.is_object() && d.contains("prefab"); }),
                  objects.end());
    return out;
}

// Takes the first AppManager with a non-empty spnPos and drops the leading character, so "#start"
// gives "start". Without one the result is empty.
std::string spawnId(const json& stage) {
    for (const json& desc : objectsOf(stage))
        if (desc.is_object() && desc.contains("components") && desc["components"].is_array())
            for (const json& c : desc["components"])
                if (c.is_object() && c.value("type", "") == "AppManager" && c.contains("spnPos") &&
                    c["spnPos"].is_string() && !c["spnPos"].get<std::string>().empty())
                    return c["spnPos"].get<std::string>().substr(1);
    return {};
}

json playFrom(const json& stage, Vec3 where) {
    json out = stage;
    if (!out.is_object() || !out.contains("objects") || !out["objects"].is_array()) return out;
    // The craft appears where the stage manager's spawn marker is.
    const std::string spawn = spawnId(stage);
    for (json& desc : out["objects"]) {
        if (!desc.is_object()) continue;
        // The test for an empty spawn matters: an object without an id also reads as "", and would
        // otherwise be moved.
        if (!spawn.empty() && desc.value("id", "") == spawn) desc["position"] = vec({where.x, where.y, 0.f});
        if (desc.value("tag", "") == "MainCamera") {
            // The camera keeps its own height and depth and shifts only along x, by its lead ahead
            // of the start.
            Vec3 cam = positionOf(desc);
            desc["position"] = vec({where.x + state::CAMERA_LEAD_X, cam.y, cam.z});
        }
    }
    return out;
}

// Reads the digits after the head and ignores what follows: /objects/12/position gives 12. A path
// with no digit there gives nothing.
std::optional<std::size_t> objectOfPath(const std::string& path) {
    const std::string head = "/objects/";
    if (path.rfind(head, 0) != 0) return std::nullopt;
    std::size_t i = 0, k = head.size();
    if (k >= path.size() || !std::isdigit(static_cast<unsigned char>(path[k]))) return std::nullopt;
    for (; k < path.size() && std::isdigit(static_cast<unsigned char>(path[k])); ++k) i = i * 10 + (path[k] - '0');
    return i;
}

}  // namespace editor
