/*
 * Builds staged objects from scene and prefab JSON, depth first: build admits a description,
 * clones a prefab or creates an object, reads its common keys, then calls itself for the children.
 * Most problems are recorded in the context's error list and building goes on, so one load can
 * report many of them. Success is judged at the end, by that list, after references are resolved;
 * a failed load discards what it staged. The object count is kept per loader, so one loader serves
 * one load.
 */
#include "platform/scene/SceneLoader.hpp"

#include <set>

#include "platform/core/AudioOut.hpp"
#include "platform/core/LoadContext.hpp"
#include "platform/core/Services.hpp"
#include "platform/core/World.hpp"
#include "platform/scene/Assets.hpp"
#include "platform/scene/CheckAll.hpp"
#include "platform/scene/JsonRead.hpp"
#include "platform/scene/SceneFileContext.hpp"
#include "platform/scene/SvgFile.hpp"

namespace platform {

using nlohmann::json;

// Counts the object itself and everything below it, passing over empty child slots.
static std::size_t treeSize(SceneObject& o) {
    std::size_t n = 1;
    for (auto& child : o.children())
        if (SceneObject* c = child.get()) n += treeSize(*c);
    return n;
}

// The codec reports problems through the context alone, so an unchanged error count is what tells
// that the value was read.
static bool readVec(const json& j, Vec3& out, LoadContext& ctx, const std::string& path) {
    std::size_t before = ctx.errorCount();
    CodecFor<Vec3>::get().read(j, &out, ctx, path);
    return ctx.errorCount() == before;
}

// A scene or prefab object: checked, made (as a prefab's copy or afresh), then
// named, flagged, placed, and its children built under it.
SceneObject* SceneLoader::build(const json& desc, const std::string& path, SceneObject* parent, LoadContext& ctx) {
    // A null return skips this object and its children, but the callers go on with its siblings.
    if (!admit(desc, path, ctx)) return nullptr;
    SceneObject* o = desc.contains("prefab") ? instantiate(desc, path, parent, ctx) : create(desc, path, parent, ctx);
    if (!o) return nullptr;
    // The common keys are read after the object exists, so on a prefab instance they replace what
    // the copy brought along. Keys that are absent leave it as it was.
    readIdentity(*o, desc, path, ctx);
    readFlags(*o, desc, path, ctx);
    readTransform(*o, desc, path, ctx);
    buildChildren(*o, desc, path, ctx);
    return o;
}

bool SceneLoader::admit(const json& desc, const std::string& path, LoadContext& ctx) {
    if (!desc.is_object()) {
        ctx.expected(path, "object description", desc);
        return false;
    }
    // Tested before an object is made. A prefab copy is counted only afterwards, so the last one
    // may pass the limit: from 99,999 a copy of 50 objects leads to 100,049, and the next
    // description is refused.
    if (expanded_ >= MAX_EXPANDED_OBJECTS) {
        // The limit is reported once per loader; later refusals are silent, or one runaway file
        // would give an error for each object left.
        if (!overExpanded_)
            ctx.error(path, "expands to more than " + std::to_string(MAX_EXPANDED_OBJECTS) + " objects");
        overExpanded_ = true;
        return false;
    }
    static const std::set<std::string> KEYS = {"id",       "name",  "tag",        "active",   "persistent", "position",
                                               "rotation", "scale", "components", "children", "prefab",     "set"};
    // An unknown key is an error but does not stop the object from being built, so mistakes
    // further down are found in the same load.
    for (auto& [key, value] : desc.items())
        if (!KEYS.count(key)) ctx.error(path + "/" + key, "unknown key");
    return true;
}

SceneObject* SceneLoader::instantiate(const json& desc, const std::string& path, SceneObject* parent,
                                      LoadContext& ctx) {
    const std::size_t expandedBefore = expanded_;
    const json& pj = desc["prefab"];
    // readIdentity relies on this check: it later reads "prefab" as a string without testing its
    // type.
    if (!pj.is_string() || pj.get<std::string>().empty()) {
        ctx.expected(path + "/prefab", "prefab name", pj);
        return nullptr;
    }
    if (desc.contains("components"))
        ctx.error(path + "/components", "a prefab instance changes components with \"set\"");
    PrefabRef ref = ctx.prefab(path + "/prefab", pj.get<std::string>());
    // The context has already reported why there is no prefab, unless an error was needless
    // because the name was empty, which is refused above.
    if (!ref.prefab) return nullptr;
    // A prefab that is not valid yet is still being built further up the call chain, so this
    // instance lies inside it. Copying it now would copy an unfinished tree.
    if (!ref.prefab->valid) {
        ctx.error(path + "/prefab", "prefab \"" + ref.name + "\" contains itself");
        return nullptr;
    }
    const json* set = nullptr;
    if (desc.contains("set")) {
        set = &desc["set"];
        if (!set->is_object()) {
            ctx.expected(path + "/set", "object of component settings by type", *set);
            // A malformed "set" is dropped after its error, and the copy is still made so that the
            // rest of the description gets checked.
            set = nullptr;
        }
    }
    SceneObject* o = world_.clone(*ref.prefab, parent);
    if (!o) return nullptr;
    if (set) readOverrides(*o, *set, path + "/set", ctx);
    // The copy is counted whole, with the objects of prefabs nested in it: 10 made before and a
    // tree of 5 give 15. This has to come before buildChildren, which counts the instance's own
    // "children" one by one.
    expanded_ = expandedBefore + treeSize(*o);
    return o;
}

// Overrides reach the components of the copy's root object only, not those of its children.
void SceneLoader::readOverrides(SceneObject& o, const json& set, const std::string& path, LoadContext& ctx) {
    for (auto& [typeName, settings] : set.items()) {
        std::string sp = path + "/" + typeName;
        const ComponentType* type = world_.registry().find(typeName);
        Component* target = nullptr;
        // The loop does not stop at a match, so with two components of one type the later one
        // takes the settings.
        for (auto& c : o.components())
            if (c->type() == type) target = c.get();
        if (!type || !target) {
            ctx.error(sp, "the prefab has no " + typeName + " component");
            continue;
        }
        if (!settings.is_object()) {
            ctx.expected(sp, "object of settings", settings);
            continue;
        }
        // Overrides are read in the instance's file, so "#id" means an id there.
        ctx.current = &o;
        // Settings not named here keep the values of the copy, and required ones are not asked for
        // again.
        for (auto& [name, value] : settings.items()) {
            const Setting* s = type->setting(name);
            if (!s)
                ctx.error(sp + "/" + name, "unknown setting of " + typeName);
            else
                s->read(*target, value, ctx, sp + "/" + name);
        }
    }
}

SceneObject* SceneLoader::create(const json& desc, const std::string& path, SceneObject* parent, LoadContext& ctx) {
    // Reported but not fatal: the object is still made and its other keys are checked.
    if (desc.contains("set")) ctx.error(path + "/set", "\"set\" needs a \"prefab\"");
    SceneObject& o = world_.createStaged({}, parent);
    ++expanded_;
    if (desc.contains("components")) readComponents(o, desc["components"], path + "/components", ctx);
    return &o;
}

void SceneLoader::readIdentity(SceneObject& o, const json& desc, const std::string& path, LoadContext& ctx) {
    if (desc.contains("id")) {
        const json& id = desc["id"];
        if (!id.is_string() || id.get<std::string>().empty()) {
            ctx.expected(path + "/id", "non-empty string", id);
        } else {
            o.setFileId(id.get<std::string>());
            // Registers the id for "#id" references. They are followed only in ctx.resolve(), once
            // the whole tree is built, so a reference may come before the object it names.
            ctx.addId(id.get<std::string>(), o.ref());
        }
    }
    if (desc.contains("name")) {
        if (desc["name"].is_string())
            o.setName(desc["name"].get<std::string>());
        else
            ctx.expected(path + "/name", "string", desc["name"]);
    } else if (o.name().empty()) {
        // Used only when the object has no name yet: the id, else the prefab's name, else empty.
        // So {"id": "door"} is named "door". The id has to be read before this point.
        o.setName(!o.fileId().empty() ? o.fileId() : desc.value("prefab", std::string()));
    }
    if (desc.contains("tag")) {
        if (desc["tag"].is_string())
            o.setTag(desc["tag"].get<std::string>());
        else
            ctx.expected(path + "/tag", "string", desc["tag"]);
    }
}

void SceneLoader::readFlags(SceneObject& o, const json& desc, const std::string& path, LoadContext& ctx) {
    for (const char* flag : {"active", "persistent"}) {
        // A missing flag is left alone rather than set to a default, so a prefab instance keeps
        // what its copy has.
        if (!desc.contains(flag)) continue;
        if (!desc[flag].is_boolean()) {
            ctx.expected(path + "/" + flag, "true or false", desc[flag]);
            continue;
        }
        if (std::string(flag) == "active")
            o.setActive(desc[flag].get<bool>());
        else
            o.setPersistent(desc[flag].get<bool>());
    }
}

void SceneLoader::readTransform(SceneObject& o, const json& desc, const std::string& path, LoadContext& ctx) {
    Vec3 v;
    if (desc.contains("position") && readVec(desc["position"], v, ctx, path + "/position")) o.setLocalPosition(v);
    if (desc.contains("rotation") && readVec(desc["rotation"], v, ctx, path + "/rotation")) o.setRotation(v);
    if (desc.contains("scale")) {
        // Starts from 1 on each axis, not 0, as a scale of 0 would flatten the object.
        v = {1, 1, 1};
        if (readVec(desc["scale"], v, ctx, path + "/scale")) {
            // A scale of two numbers is flat and leaves depth alone: [2, 3] becomes (2, 3, 1).
            if (desc["scale"].size() == 2) v.z = 1.f;
            o.setLocalScale(v);
        }
    }
}

void SceneLoader::buildChildren(SceneObject& o, const json& desc, const std::string& path, LoadContext& ctx) {
    if (!desc.contains("children")) return;
    const json& ch = desc["children"];
    if (!ch.is_array()) {
        ctx.expected(path + "/children", "list of objects", ch);
        return;
    }
    // A child that fails is not added and its error is already recorded, so the result is not
    // needed. The index goes into the path, as in "/objects/3/children/0". For parsed files
    // MAX_JSON_DEPTH bounds this recursion.
    for (std::size_t i = 0; i < ch.size(); ++i) build(ch[i], path + "/children/" + std::to_string(i), &o, ctx);
}

void SceneLoader::readComponents(SceneObject& o, const json& list, const std::string& path, LoadContext& ctx) {
    if (!list.is_array()) {
        ctx.expected(path, "list of components", list);
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string cp = path + "/" + std::to_string(i);
        const json& cj = list[i];
        // The type has to be known before anything else, as it decides which settings exist. An
        // entry without a usable one is skipped and the next is read.
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            ctx.expected(cp, "component with a \"type\"", cj);
            continue;
        }
        std::string typeName = cj["type"].get<std::string>();
        const ComponentType* type = world_.registry().find(typeName);
        if (!type) {
            ctx.error(cp + "/type", "unknown component type \"" + typeName + "\"");
            continue;
        }
        Component& c = world_.addComponent(o, *type);
        // The context must point at the owning object before a setting is read, since codecs see
        // only the context and the value's place.
        ctx.current = &o;
        for (auto& [name, value] : cj.items()) {
            if (name == "type") continue;
            const Setting* s = type->setting(name);
            if (!s)
                ctx.error(cp + "/" + name, "unknown setting of " + typeName);
            else
                s->read(c, value, ctx, cp + "/" + name);
        }
        // Catches required settings that are absent. One that is present with a bad value was
        // already handed to its codec above and is not reported as missing.
        for (const Setting& s : type->settings)
            if (s.codec->required() && !cj.contains(s.name))
                ctx.error(cp + "/" + s.name, std::string("missing ") + s.kind() + " setting of " + typeName);
    }
}

// False means there is no object list to go through. Unknown keys add errors but still return
// true, so the objects are checked as well.
bool SceneLoader::openScene(const json& scene, LoadContext& ctx) {
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
        ctx.expected("", "{\"objects\": [...]}", scene);
        return false;
    }
    for (auto& [key, value] : scene.items())
        if (key != "objects") ctx.error("/" + key, "unknown key");
    return true;
}

SceneObject* SceneLoader::buildRoot(const json& objects, std::size_t i, LoadContext& ctx) {
    return build(objects[i], "/objects/" + std::to_string(i), nullptr, ctx);
}

// Resolving can add errors, so it has to come before the test. `errors` must be the list that
// `ctx` writes to, or failures would go unnoticed here. Clearing `roots` keeps the caller from
// holding pointers to discarded objects.
void SceneLoader::closeScene(LoadContext& ctx, const LoadErrors& errors, std::vector<SceneObject*>& roots) {
    ctx.resolve();
    if (!errors.empty()) {
        world_.discard(roots);
        roots.clear();
    }
}

// Appends to `roots`, and a failure in closeScene discards everything in it, so pass it in empty.
LoadErrors SceneLoader::stageJson(const json& scene, const std::string& file, std::vector<SceneObject*>& roots) {
    LoadErrors errors;
    SceneFileContext ctx(world_, file, errors);
    if (!openScene(scene, ctx)) return errors;
    const json& objects = scene["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (SceneObject* o = buildRoot(objects, i, ctx)) roots.push_back(o);
    closeScene(ctx, errors, roots);
    return errors;
}

std::optional<std::filesystem::path> SceneLoader::findScene(const std::string& name, LoadErrors& errors) {
    // Checked before the name is used to look up a file, so only plain names reach the asset
    // folders.
    if (!Assets::isPlainName(name)) {
        errors.push_back({"scene \"" + name + "\"", "", "not a scene name (letters, digits, '_' and '-' only)"});
        return std::nullopt;
    }
    auto file = world_.assets().find("scenes", name, ".json");
    if (!file) {
        std::string there;
        // Lists the scenes that do exist, joined as "a, b", to help with a mistyped name.
        for (auto& scene : world_.assets().list("scenes", ".json")) there += (there.empty() ? "" : ", ") + scene;
        errors.push_back({"scenes/" + name + ".json", "",
                          "no such scene (looked in " + searchedFolders(world_.assets(), "scenes") +
                              "; scenes there: " + (there.empty() ? "none" : there) + ")"});
    }
    return file;
}

LoadErrors SceneLoader::stageScene(const std::string& name, std::vector<SceneObject*>& roots) {
    LoadErrors errors;
    auto file = findScene(name, errors);
    if (!file) return errors;
    std::string shown = world_.assets().display(*file);
    json scene;
    if (!readJsonFile(*file, shown, scene, errors)) return errors;
    // Nothing is lost by returning only stageJson's errors: a successful read leaves this list
    // empty.
    return stageJson(scene, shown, roots);
}

bool SceneLoader::loadPrefab(Prefab& prefab, LoadErrors& errors, ParsedFile* ahead) {
    auto file = ahead ? std::optional(ahead->path) : world_.assets().find("prefabs", prefab.name, ".json");
    // Returns without an error, unlike the failures below. SceneFiles::prefab reads that as "no
    // such file" and forgets the entry.
    if (!file) return false;
    prefab.file = world_.assets().display(*file);
    json root;
    if (ahead) {
        errors.insert(errors.end(), ahead->errors.begin(), ahead->errors.end());
        if (!ahead->ok) return false;
        // Moves the tree out to avoid a copy, which leaves `ahead` spent; SceneFiles::prefab
        // erases it after this call.
        root = std::move(ahead->json);
    } else if (!readJsonFile(*file, prefab.file, root, errors)) {
        return false;
    }
    // Built and checked once, here; spawns clone this tree and cannot fail.
    std::size_t before = errors.size();
    // The prefab has its own context, so its errors carry its file name and its ids are resolved
    // apart from those of the scene using it.
    SceneFileContext ctx(world_, prefab.file, errors);
    SceneObject* o = build(root, "", nullptr, ctx);
    ctx.resolve();
    // The list may already hold errors of the scene that asked, so only new ones count against the
    // prefab. Until this line `valid` is false, which is how instantiate notices a cycle.
    prefab.valid = errors.size() == before && o != nullptr;
    if (!prefab.valid) {
        if (o) world_.discard({o});
        return false;
    }
    prefab.prototype = o;
    return true;
}

// Writes straight into `c`: settings read before or after a faulty one stay in place, and nothing
// is rolled back. Required settings that are missing are not reported.
LoadErrors SceneLoader::readSettings(Component& c, const json& desc, const std::string& file, const std::string& path) {
    LoadErrors errors;
    SceneFileContext ctx(world_, file, errors);
    ctx.current = &c.object();
    if (!desc.is_object() || !c.type()) {
        ctx.expected(path, "component description", desc);
        return errors;
    }
    for (auto& [name, value] : desc.items()) {
        if (name == "type") continue;
        const Setting* s = c.type()->setting(name);
        if (!s)
            ctx.error(path + "/" + name, "unknown setting of " + c.type()->name);
        else
            s->read(c, value, ctx, path + "/" + name);
    }
    return errors;
}

LoadErrors SceneLoader::checkSetting(const ComponentType& type, const std::string& setting, const json& value,
                                     const std::string& file, const std::string& path) {
    LoadErrors errors;
    SceneFileContext ctx(world_, file, errors);
    const Setting* s = type.setting(setting);
    if (!s) {
        ctx.error(path, "unknown setting of " + type.name);
        return errors;
    }
    // The setting's codec needs a real component to write into, so a parentless staged object
    // carries one for the length of this call. It is discarded whether or not the value was
    // accepted.
    SceneObject& scratch = world_.createStaged({}, nullptr);
    Component& c = world_.addComponent(scratch, type);
    ctx.current = &scratch;
    s->read(c, value, ctx, path);
    world_.discard({&scratch});
    return errors;
}

}  // namespace platform
