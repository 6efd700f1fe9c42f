#include "platform/app/Trace.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentType.hpp"
#include "platform/core/World.hpp"

namespace platform {

namespace {

// The bytes of everything writeDumpObjectHead writes, taken straight from the
// object: the quickest way to see that an object stood still.
void headBytes(const SceneObject& o, RawBytes& out) {
    Vec3 pose[3] = {o.position(), o.eulerAngles(), o.localScale()};
    out.bytesOf(pose, sizeof pose);
    out.boolean(o.activeInHierarchy());
    out.string(o.fileId());
    out.string(o.name());
    out.string(o.tag());
    for (auto& c : o.components()) {
        const ComponentType* type = c->type();
        out.bytesOf(&type, sizeof type);
    }
}

}  // namespace

bool Trace::changed(const SceneObject& o, Seen& seen, bool fresh) {
    const auto& comps = o.components();
    bool any = fresh || seen.components.size() != comps.size();
    raw_.clear();
    headBytes(o, raw_);
    if (any || seen.head != raw_.bytes()) {
        seen.head.assign(raw_.bytes());
        any = true;
    }
    seen.components.resize(comps.size());
    componentChanged_.assign(comps.size(), false);
    for (std::size_t i = 0; i < comps.size(); ++i) {
        const ComponentType* type = comps[i]->type();
        if (!type) continue;
        raw_.clear();
        type->snapshot(*comps[i], raw_);
        Part& part = seen.components[i];
        if (!fresh && part.bytes == raw_.bytes() && !part.text.empty()) continue;
        part.bytes.assign(raw_.bytes());
        componentChanged_[i] = true;
        any = true;
    }
    return any;
}

void Trace::writeObject(const SceneObject& o, Seen& seen, DumpWriter& out) {
    const auto& comps = o.components();
    out.beginObject();
    writeDumpObjectHead(o, out);
    out.key("state");
    writeDumpState(o, out, [&](std::size_t i) {
        Part& part = seen.components[i];
        if (componentChanged_[i]) {
            part.text.clear();
            JsonText text(part.text);
            comps[i]->type()->write(*comps[i], text);
        }
        out.raw(part.text);
    });
    out.endObject();
}

void Trace::line(World& world, const nlohmann::json& shared, const Log& log, std::string& out) {
    ++lines_;
    JsonText text(out);
    text.beginObject();
    if (lines_ > 1) {
        text.key("changesSince");
        text.number(lastFrame_);
    }
    writeDumpTop(world, shared.dump(), log, from_, text);
    from_ = dumpEnd(world, log);
    lastFrame_ = world.time().frameCount();

    text.key("objects");
    text.beginArray();
    for (const SceneObject* o : world.objects()) {
        auto [it, fresh] = objects_.try_emplace(o->serial());
        Seen& seen = it->second;
        seen.line = lines_;
        if (changed(*o, seen, fresh)) writeObject(*o, seen, text);
    }
    text.endArray();

    std::vector<uint64_t> gone;
    for (auto it = objects_.begin(); it != objects_.end();) {
        if (it->second.line == lines_) {
            ++it;
            continue;
        }
        gone.push_back(it->first);
        it = objects_.erase(it);
    }
    std::sort(gone.begin(), gone.end());
    text.key("removed");
    text.beginArray();
    for (uint64_t s : gone) text.number(s);
    text.endArray();
    text.endObject();
    out += '\n';
}

}  // namespace platform
