/*
 * Replays a trace line by line into the full state of the last frame. apply() takes a line either
 * as a fresh start or as changes to what is held, merging objects through change(); dump() puts
 * the top-level keys and the objects back together.
 */
#include "support/TraceReader.hpp"

using nlohmann::json;

namespace testing_support {

void TraceReader::apply(const std::string& text) {
    json line = json::parse(text);
    frame_ = line["frame"];
    bool first = !line.contains("changesSince");
    if (first) {
        top_ = json::object();
        objects_.clear();
    }
    for (auto& [k, v] : line.items()) {
        if (k == "objects" || k == "removed" || k == "changesSince") continue;
        bool grows = k == "scenesLoaded" || k == "log" || k == "errors" || k == "services" || k == "sounds";
        // Gives the elapsed times by position in the tweens list. Keys come in sorted order, so a
        // new "tweens" on the same line is already in place.
        if (k == "tweensElapsed")
            for (std::size_t i = 0; i < v.size(); ++i) top_["tweens"][i]["elapsed"] = v[i];
        else if (grows && !first)
            for (auto& e : v) top_[k].push_back(e);
        else
            top_[k] = v;
    }
    for (auto& r : line.value("removed", json::array())) objects_.erase(r.get<uint64_t>());
    for (auto& o : line.value("objects", json::array())) {
        // An unknown serial is stored whole. For a known one the entry is merged, then merged
        // again into each object named in "alike"; those must be known already, as at() throws
        // otherwise.
        auto [it, fresh] = objects_.try_emplace(o["serial"], o);
        if (fresh) continue;
        json alike = o.value("alike", json::array());
        o.erase("alike");
        change(it->second, o);
        for (auto& serial : alike) change(objects_.at(serial.get<uint64_t>()), o);
    }
}

// Null removes a key, and the serial is skipped because one entry can serve several objects. State
// merges one level deeper: fields {x: 2} put on {x: 1, y: 5} give {x: 2, y: 5}.
void TraceReader::change(json& object, const json& entry) {
    for (auto& [k, v] : entry.items()) {
        if (k == "serial") continue;
        if (k != "state") {
            if (v.is_null())
                object.erase(k);
            else
                object[k] = v;
            continue;
        }
        for (auto& [type, fields] : v.items()) {
            json& known = object["state"][type];
            if (!fields.is_object() || !known.is_object())
                known = fields;
            else
                for (auto& [f, value] : fields.items()) known[f] = value;
        }
    }
}

json TraceReader::dump() const {
    json d = top_;
    d["objects"] = json::array();
    for (auto& [serial, o] : objects_) d["objects"].push_back(o);
    return d;
}

}  // namespace testing_support
