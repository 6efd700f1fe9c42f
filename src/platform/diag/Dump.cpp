/*
 * Writes the state of a running world as JSON through a DumpWriter. A table pairs each top-level
 * key with the function that writes its value and, for some keys, with an entry count or a change
 * counter. dumpText walks that table in order, then adds the objects, each made of a head and a
 * state. The writer functions share nothing but the DumpWriter, so after each key exactly one
 * value has to follow, and a container that is opened has to be closed again.
 */
#include "platform/diag/Dump.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/Journal.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/diag/JsonText.hpp"
#include "platform/settings/Prefs.hpp"
#include "platform/tweens/Tweens.hpp"

namespace platform {

namespace {

// Objects by their "#id", else by name, as references are written.
void objectName(DumpWriter& out, const ObjectRef& ref) { writeObjectRef(ref, out); }

// What is neither a bool nor an int64_t is taken for a string; with a further alternative in Arg,
// std::get would throw std::bad_variant_access here.
void writeArg(DumpWriter& out, const Journal::Arg& a) {
    if (auto* b = std::get_if<bool>(&a))
        out.boolean(*b);
    else if (auto* i = std::get_if<int64_t>(&a))
        out.integer(*i);
    else
        out.string(std::get<std::string>(a));
}

// Every value but Linear gives "outQuad", so a new Ease needs its own case here.
const char* easeName(Ease e) { return e == Ease::Linear ? "linear" : "outQuad"; }
// PingPong is the fallthrough: a Loop added later would be written as "pingPong" until it gets a
// case.
const char* loopName(Loop l) { return l == Loop::None ? "none" : l == Loop::Restart ? "loop" : "pingPong"; }

}  // namespace

// Each component looks through the whole list for its own type, which keeps the keys in order of
// first appearance without a map. With types A, B, A, index 0 finds two and writes "A" as a list
// of entry(0) and entry(2), index 1 writes "B" as a bare value, and index 2 is skipped because
// index 0 has the same type. `entry` has to write exactly one value per call.
void writeDumpState(const SceneObject& o, DumpWriter& out, const std::function<void(std::size_t)>& entry) {
    out.beginObject();
    const auto& comps = o.components();
    for (std::size_t i = 0; i < comps.size(); ++i) {
        const ComponentType* type = comps[i]->type();
        // A component without a type has no name to serve as key. Skipping it also means `entry`
        // is never called for one.
        if (!type) continue;
        bool seen = false;
        std::size_t count = 0;
        for (std::size_t k = 0; k < comps.size(); ++k)
            if (comps[k]->type() == type) {
                if (k < i) seen = true;
                ++count;
            }
        if (seen) continue;  // written with the first of its type
        out.key(type->name);
        if (count == 1) {
            entry(i);
            continue;
        }
        out.beginArray();
        // Starting at i is enough: an earlier component of this type would have set `seen`.
        for (std::size_t k = i; k < comps.size(); ++k)
            if (comps[k]->type() == type) entry(k);
        out.endArray();
    }
    out.endObject();
}

void writeDumpObject(const SceneObject& o, DumpWriter& out) {
    out.beginObject();
    writeDumpObjectHead(o, out);
    out.key("state");
    const auto& comps = o.components();
    // type() is used unchecked because writeDumpState passes on only indices of components that
    // have one.
    writeDumpState(o, out, [&](std::size_t i) { comps[i]->type()->write(*comps[i], out); });
    out.endObject();
}

void writeDumpObjectHead(const SceneObject& o, DumpWriter& out) {
    out.key("serial");
    out.number(o.serial());
    out.key("id");
    out.string(o.fileId());
    out.key("name");
    out.string(o.name());
    out.key("tag");
    out.string(o.tag());
    out.key("active");
    out.boolean(o.activeInHierarchy());
    out.key("position");
    out.vec3(o.position());
    out.key("rotation");
    out.vec3(o.eulerAngles());
    out.key("scale");
    out.vec3(o.localScale());
    // Written only when some axis is not zero, so a reader has to take a missing "shakeOffset" as
    // zero.
    if (Vec3 s = o.shakeOffset(); s.x != 0.f || s.y != 0.f || s.z != 0.f) {
        out.key("shakeOffset");
        out.vec3(s);
    }
    out.key("components");
    out.beginArray();
    // One name per typed component, repeats included: a type carried twice is listed twice here
    // but has a single key in "state".
    for (auto& c : o.components())
        if (c->type()) out.string(c->type()->name);
    out.endArray();
}

namespace {

const Journal& journal(const DumpSource& src) { return src.world.services().journal; }

// With five entries and `from` 3, entries 3 and 4 are written; `from` at or past the size gives an
// empty array.
template <class List, class Entry>
void listFrom(const List& list, std::size_t from, DumpWriter& out, Entry&& entry) {
    out.beginArray();
    for (std::size_t i = from; i < list.size(); ++i) entry(list[i]);
    out.endArray();
}

// Row order is output order. The lambdas capture nothing, since they become plain function
// pointers, so whatever they need comes through `src`. Only rows with a count heed `from`; the
// others write their value whole. A row with a change counter but no count needs the nullptr
// between them to keep the counter in its place.
const DumpKey KEYS[] = {
    {"dumpVersion", [](const DumpSource&, std::size_t, DumpWriter& out) { out.number(DUMP_VERSION); }},
    {"frame", [](const DumpSource& src, std::size_t, DumpWriter& out) { out.number(src.world.time().frameCount()); }},
    {"time", [](const DumpSource& src, std::size_t, DumpWriter& out) { out.number(src.world.time().clock()); }},
    {"timeScale",
     [](const DumpSource& src, std::size_t, DumpWriter& out) { out.number(src.world.time().timeScale()); }},
    {"frameRateTarget",
     [](const DumpSource& src, std::size_t, DumpWriter& out) { out.number(src.world.time().targetFps()); }},
    {"scene", [](const DumpSource& src, std::size_t, DumpWriter& out) { out.string(src.world.sceneName()); }},
    {"scenesLoaded",
     [](const DumpSource& src, std::size_t from, DumpWriter& out) {
         listFrom(src.world.scenesLoaded(), from, out, [&](const auto& s) {
             out.beginObject();
             out.key("frame");
             out.number(s.frame);
             out.key("scene");
             out.string(s.scene);
             out.endObject();
         });
     },
     [](const DumpSource& src) { return src.world.scenesLoaded().size(); }},
    {"shared",
     [](const DumpSource& src, std::size_t, DumpWriter& out) {
         // Calling an empty std::function would throw, so without a writer the key gets an empty
         // object.
         if (src.shared) return src.shared(out);
         out.beginObject();
         out.endObject();
     }},
    {"prefs",
     [](const DumpSource& src, std::size_t, DumpWriter& out) {
         out.beginObject();
         for (auto& [k, v] : src.world.services().prefs.all()) {
             out.key(k);
             out.number(v);
         }
         out.endObject();
     }},
    {"log",
     [](const DumpSource& src, std::size_t from, DumpWriter& out) {
         listFrom(src.log.lines(), from, out, [&](const std::string& l) { out.string(l); });
     },
     [](const DumpSource& src) { return src.log.lines().size(); }},
    {"errors",
     [](const DumpSource& src, std::size_t from, DumpWriter& out) {
         listFrom(journal(src).errors(), from, out, [&](const auto& e) {
             out.beginObject();
             out.key("frame");
             out.number(e.frame);
             out.key("message");
             out.string(e.message);
             out.endObject();
         });
     },
     [](const DumpSource& src) { return journal(src).errors().size(); }},
    {"errorsDropped", [](const DumpSource& src, std::size_t,
                         DumpWriter& out) { out.number(static_cast<uint64_t>(journal(src).errorsDropped())); }},
    {"services",
     [](const DumpSource& src, std::size_t from, DumpWriter& out) {
         listFrom(journal(src).services(), from, out, [&](const auto& s) {
             out.beginObject();
             out.key("frame");
             out.number(s.frame);
             out.key("service");
             out.string(s.service);
             out.key("call");
             out.string(s.call);
             out.key("args");
             out.beginArray();
             for (auto& a : s.args) writeArg(out, a);
             out.endArray();
             out.endObject();
         });
     },
     [](const DumpSource& src) { return journal(src).services().size(); }},
    {"sounds",
     [](const DumpSource& src, std::size_t from, DumpWriter& out) {
         listFrom(journal(src).sounds(), from, out, [&](const auto& s) {
             out.beginObject();
             out.key("frame");
             out.number(s.frame);
             out.key("clip");
             out.nameOrNull(s.clip);
             out.key("object");
             out.nameOrNull(s.object);
             out.key("volume");
             out.number(s.volume);
             out.key("pan");
             out.number(s.pan);
             out.endObject();
         });
     },
     [](const DumpSource& src) { return journal(src).sounds().size(); }},
    {"entriesDropped", [](const DumpSource& src, std::size_t,
                          DumpWriter& out) { out.number(static_cast<uint64_t>(journal(src).entriesDropped())); }},
    {"schedules",
     [](const DumpSource& src, std::size_t, DumpWriter& out) {
         out.beginArray();
         for (const auto& p : src.world.scheduler().pending()) {
             out.beginObject();
             out.key("object");
             objectName(out, p.owner);
             out.key("component");
             out.nameOrNull(p.label.component);
             out.key("call");
             out.nameOrNull(p.label.call);
             out.key("due");
             out.number(p.due);
             out.endObject();
         }
         out.endArray();
     },
     nullptr, [](const DumpSource& src) { return src.world.scheduler().changes(); }},
    {"tweens",
     [](const DumpSource& src, std::size_t, DumpWriter& out) { writeTweens(src.world.tweens().running(), out); },
     nullptr, [](const DumpSource& src) { return src.world.tweens().changes(); }},
    {"camera",
     [](const DumpSource& src, std::size_t, DumpWriter& out) {
         out.beginObject();
         out.key("shakes");
         out.number(static_cast<uint64_t>(src.world.tweens().cameraShakes()));
         out.key("offset");
         // "offset" is already written at this point, so a scene without a tagged camera still
         // needs a value: null.
         if (const SceneObject* cam = src.world.findWithTag("MainCamera"))
             out.vec3(cam->shakeOffset());
         else
             out.null();
         out.endObject();
     }},
};

}  // namespace

// The table is static, so the span stays valid for the whole run.
std::span<const DumpKey> dumpKeys() { return KEYS; }

void writeTweens(const std::vector<Tweens::Running>& running, DumpWriter& out) {
    out.beginArray();
    for (const auto& t : running) {
        // Tested before the entry is opened, so a skipped tween leaves nothing behind.
        if (!shownTween(t)) continue;
        out.beginObject();
        out.key("object");
        objectName(out, t.object);
        out.key("kind");
        out.string(t.kind);
        out.key("to");
        // A tween without a target gets null. "fadeTo" keeps its single number in x, so a fade to
        // 0.5 is written as 0.5 rather than as a vector; every other kind writes all three axes.
        if (!t.to)
            out.null();
        else if (std::string_view(t.kind) == "fadeTo")
            out.number(t.to->x);
        else
            out.vec3(*t.to);
        out.key("time");
        out.number(t.time);
        out.key("delay");
        out.number(t.delay);
        out.key("elapsed");
        out.number(t.elapsed);
        out.key("easing");
        out.string(easeName(t.ease));
        out.key("loops");
        out.string(loopName(t.loop));
        out.endObject();
    }
    out.endArray();
}

// The reference is tested first, as it may no longer lead to an object; one that is still
// reachable but already removed does not count either.
bool shownTween(const Tweens::Running& t) {
    const SceneObject* o = t.object.get();
    return o && !o->removed();
}

std::string dumpText(World& world, const SharedWriter& shared, const Log& log) {
    std::string text;
    {
        // JsonText keeps spare room at the end of `text` and cuts it off in its destructor. The
        // inner block ends the writer before the return; otherwise the result could carry bytes
        // beyond the JSON.
        JsonText out(text);
        DumpSource src{world, shared, log};
        out.beginObject();
        for (const DumpKey& k : KEYS) {
            out.key(k.name);
            // From entry 0, so growing lists are written in full.
            k.write(src, 0, out);
        }
        out.key("objects");
        out.beginArray();
        // No object is filtered out here; inactive ones are told apart by their "active" value.
        for (const SceneObject* o : world.objects()) writeDumpObject(*o, out);
        out.endArray();
        out.endObject();
    }
    return text;
}

// Goes through the text, so it shows what a reader of the dump would get. Malformed output, say
// from a `shared` writer that leaves an object open, makes parse throw. nlohmann::json sorts
// object keys, so the order of the dump is not kept.
nlohmann::json dumpState(World& world, const SharedWriter& shared, const Log& log) {
    return nlohmann::json::parse(dumpText(world, shared, log));
}

}  // namespace platform
