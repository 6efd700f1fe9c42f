/*
 * Reads the shipped JSON files into a map by name and walks their object trees without building a
 * game world. The walk hands each object to a callback together with its ancestors, and the
 * component lookups then work on that object.
 */
#include "ShippedData.hpp"

#include <fstream>

#include "platform/scene/Assets.hpp"

namespace scenes_test {

using nlohmann::json;

std::map<std::string, json> shipped(const std::string& folder) {
    auto assets = platform::Assets::discover(std::nullopt);
    std::map<std::string, json> out;
    for (const auto& name : assets.list(folder, ".json")) {
        std::ifstream in(*assets.find(folder, name, ".json"));
        out[name] = json::parse(in);
    }
    return out;
}

// The chain is shared by the whole walk: each parent is pushed before its children and popped
// after, so a callback must copy it to keep it.
static void walk(const json& o, std::vector<const json*>& chain,
                 const std::function<void(const json&, const std::vector<const json*>&)>& fn) {
    fn(o, chain);
    if (!o.contains("children")) return;
    chain.push_back(&o);
    for (const auto& child : o["children"]) walk(child, chain, fn);
    chain.pop_back();
}

void forEachObject(const json& file, const std::function<void(const json&, const std::vector<const json*>&)>& fn) {
    std::vector<const json*> chain;
    // A scene lists its roots under "objects"; a prefab file is itself the single root.
    if (file.contains("objects")) {
        for (const auto& o : file["objects"]) walk(o, chain, fn);
    } else {
        walk(file, chain, fn);
    }
}

const json& components(const json& object) {
    // Static, so the returned reference stays valid after the call.
    static const json none = json::array();
    return object.contains("components") ? object["components"] : none;
}

const json* component(const json& object, const std::string& type) {
    for (const auto& c : components(object))
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

}  // namespace scenes_test
