// Across the six stages every kind of enemy, hazard and pick-up the game has
// is met at least once: a kind that no stage uses is a piece of the game the
// player never sees.
#include <gtest/gtest.h>
#include <set>

#include "ShippedData.hpp"

using nlohmann::json;
using scenes_test::component;
using scenes_test::components;
using scenes_test::forEachObject;
using scenes_test::shipped;

namespace {

/// The components an object has once placed: its own, or its prefab's with the
/// instance's "set" applied.
json placed(const json& o, const std::map<std::string, json>& prefabs) {
    // An object without a prefab is taken as it stands; its "set", if it has one, is not looked
    // at.
    if (!o.contains("prefab")) return components(o);
    auto it = prefabs.find(o["prefab"].get<std::string>());
    // A prefab name that is not shipped yields no components, so the object adds no kind that
    // depends on them.
    if (it == prefabs.end()) return json::array();
    // A copy, so one instance's overrides do not leak into the prefab used by the next. Overrides
    // are matched by component type and replace only the keys they name: a prefab with isFre false
    // and a "set" of isFre true fires, with its other settings kept.
    json out = components(it->second);
    if (o.contains("set"))
        for (auto& c : out)
            if (o["set"].contains(c["type"].get<std::string>())) c.update(o["set"][c["type"].get<std::string>()]);
    return out;
}

// The object's own tag wins over the prefab's, even when it is empty. With no tag in either place,
// or an unknown prefab, the result is an empty string.
std::string tagOf(const json& o, const std::map<std::string, json>& prefabs) {
    if (o.contains("tag") || !o.contains("prefab")) return o.value("tag", "");
    auto it = prefabs.find(o["prefab"].get<std::string>());
    return it == prefabs.end() ? "" : it->second.value("tag", "");
}

// Returns the first component of the type, or null. The pointer leads into the list passed in, so
// that list must outlive it.
const json* find(const json& list, const std::string& type) {
    for (const auto& c : list)
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

}  // namespace

// Collects a label for each kind met in any stage into one set, then demands every label of a
// fixed list. One stage with a kind is enough for it to pass.
TEST(EveryKind, EachKindOfEnemyHazardAndPickUpIsInSomeStage) {
    auto scenes = shipped("scenes");
    auto prefabs = shipped("prefabs");
    // What kind of enemy shot a template launches.
    auto shotKind = [&](const std::string& name) -> std::string {
        auto it = prefabs.find(name);
        if (it == prefabs.end()) return "";
        const json& comps = components(it->second);
        // EnmyFre is looked for first and wins if a template has both. With neither, the label
        // becomes "single shot " with nothing after it, which matches no required kind.
        return find(comps, "EnmyFre") ? "EnmyFre" : find(comps, "EnmyFre_New") ? "EnmyFre_New" : "";
    };

    std::set<std::string> seen;
    for (const auto& [name, scene] : scenes) {
        // True only for names that begin with "Stage"; menus and other scenes do not count.
        if (name.rfind("Stage", 0) != 0) continue;
        forEachObject(scene, [&](const json& o, const auto&) {
            json comps = placed(o, prefabs);
            std::string tag = tagOf(o, prefabs);
            if (auto* m = find(comps, "AppManager")) {
                // The craft is reached through the prefab name in the manager's settings, not
                // through an object placed in the stage.
                auto craft = prefabs.find(m->value("prf_Chopper", ""));
                if (craft != prefabs.end() && component(craft->second, "ChopperCtrl"))
                    seen.insert("solid-contact craft");
            }
            if (auto* e = find(comps, "EnemyCtrlLeft")) {
                // A setting left out counts as false. A flyer that fires is never recorded as
                // plain or diagonal, and isDbleFre without isFre has no effect.
                bool fires = e->value("isFre", false), twice = e->value("isDbleFre", false);
                if (!fires) seen.insert(e->value("isUpDownMve", false) ? "diagonal flyer" : "plain flyer");
                std::string first = shotKind(e->value("Prf_Bult", "")), second = shotKind(e->value("Prf_Bult0", ""));
                if (fires && !twice) seen.insert("single shot " + first);
                if (fires && twice) {
                    // Both templates of a double shot are recorded, so one flyer with an EnmyFre
                    // and an EnmyFre_New template covers two kinds.
                    seen.insert("double shot " + first);
                    seen.insert("double shot " + second);
                }
            }
            if (auto* h = find(comps, "Enemy3Mve"))
                seen.insert(h->value("isFstMve", false) ? "fast hopper" : "slow hopper");
            if (auto* t = find(comps, "EnmyTurrt"))
                seen.insert(t->value("isDoubleFre", false) ? "double turret" : "single turret");
            if (find(comps, "EnmyCtrler")) seen.insert("wanderer");
            // Matches the start of the tag, so whatever follows the underscore still counts as a
            // fence.
            if (tag.rfind("EnemyZone_", 0) == 0) seen.insert("fence");
            if (find(comps, "DoorObjManager")) seen.insert("door");
            // A wall is a Block whose single component is its BoxCollider; a Block that also
            // carries something else, such as a door's manager, is not one.
            if (tag == "Block" && comps.size() == 1 && find(comps, "BoxCollider")) seen.insert("wall");
            if (find(comps, "BnsPtsMagr")) seen.insert("bonus manager");
            if (tag == "BnsPtPosi") seen.insert("bonus marker");
            if (find(comps, "BnsPtSelec")) seen.insert("bonus selector");
            if (find(comps, "BnsFly")) seen.insert("floating bonus");
            for (const char* p : {"SW_MFre", "SW_QFre", "SW_Shld", "SW_MB"})
                if (tag == p) seen.insert(p);
            for (const char* e : {"Enemy0", "Enemy1", "Enemy2", "Enemy3", "Enemy4"})
                if (tag == e) seen.insert(e);
        });
    }
    // These labels must match the strings inserted above letter for letter. Each missing kind is
    // reported on its own, and extra labels in the set are ignored.
    for (const char* kind : {"solid-contact craft",
                             "plain flyer",
                             "diagonal flyer",
                             "single shot EnmyFre",
                             "single shot EnmyFre_New",
                             "double shot EnmyFre",
                             "double shot EnmyFre_New",
                             "slow hopper",
                             "fast hopper",
                             "single turret",
                             "double turret",
                             "wanderer",
                             "fence",
                             "door",
                             "wall",
                             "bonus manager",
                             "bonus marker",
                             "bonus selector",
                             "floating bonus",
                             "SW_MFre",
                             "SW_QFre",
                             "SW_Shld",
                             "SW_MB",
                             "Enemy0",
                             "Enemy1",
                             "Enemy2",
                             "Enemy3",
                             "Enemy4"})
        EXPECT_TRUE(seen.count(kind)) << "no stage has a " << kind;
}
