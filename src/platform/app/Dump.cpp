/*
 * Writes a world's state as JSON through a DumpWriter, from single pieces up to the whole text.
 * The top-level and object-head writers add keys to an object their caller has already opened and
 * must close, so the same pieces fit in different outer records. Growing lists are written from
 * the indexes in a DumpFrom, which dumpEnd takes from the current list sizes. dumpText joins the
 * top-level keys and every object into one text, and dumpState parses that same text, so the two
 * can't disagree.
 */
#include "platform/app/Dump.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/DumpWriter.hpp"
#include "platform/core/Journal.hpp"
#include "platform/core/Log.hpp"
#include "platform/services/Prefs.hpp"
#include "platform/tweens/Tweens.hpp"
#include "platform/core/World.hpp"

namespace platform {

namespace {

void vec(DumpWriter& out, Vec3 v) {
    out.beginArray();
    out.number(v.x);
    out.number(v.y);
    out.number(v.z);
    out.endArray();
}

// Objects by their "#id", else by name, as references are written.
void objectName(DumpWriter& out, const ObjectRef& ref) { writeObjectRef(ref, out); }

// The last branch takes whatever is neither bool nor integer as a string, and std::get throws if
// it is not one, so a new kind of argument needs its own branch before it.
void writeArg(DumpWriter& out, const Journal::Arg& a) {
    if (auto* b = std::get_if<bool>(&a)) out.boolean(*b);
    else if (auto* i = std::get_if<int64_t>(&a)) out.integer(*i);
    else out.string(std::get<std::string>(a));
}

// Every ease but Linear is written as "outQuad", so a new Ease value needs its own case here. The
// last case of loopName works the same way.
const char* easeName(Ease e) { return e == Ease::Linear ? "linear" : "outQuad"; }
const char* loopName(Loop l) { return l == Loop::None ? "none" : l == Loop::Restart ? "loop" : "pingPong"; }

}  // namespace

// Groups components by type, keyed where the type first appears. With types A, B, A it writes A as
// a list of entries 0 and 2, then B as the bare entry 1. The index given to `entry` counts into
// o.components(), and each call must write exactly one value, since it follows a key or stands in
// a list.
void writeDumpState(const SceneObject& o, DumpWriter& out, const std::function<void(std::size_t)>& entry) {
    out.beginObject();
    const auto& comps = o.components();
    for (std::size_t i = 0; i < comps.size(); ++i) {
        const ComponentType* type = comps[i]->type();
        // Without a type there is no name to use as a key, so the component is left out, as it is
        // from the "components" list.
        if (!type) continue;
        bool seen = false;
        std::size_t count = 0;
        // The scan covers the whole list: an earlier match means the key is already written, and
        // the total decides between a bare value and a list.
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
    // The type can be dereferenced unchecked because writeDumpState calls back only for components
    // that have one.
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
    vec(out, o.position());
    out.key("rotation");
    vec(out, o.eulerAngles());
    out.key("scale");
    vec(out, o.localScale());
    out.key("components");
    out.beginArray();
    // A type carried twice is named twice here, while "state" has a single key for it.
    for (auto& c : o.components())
        if (c->type()) out.string(c->type()->name);
    out.endArray();
}

void writeDumpTop(World& world, const std::string& shared, const Log& log, const DumpFrom& from, DumpWriter& out) {
    const Journal& journal = world.services().journal;
    out.key("dumpVersion");
    out.number(DUMP_VERSION);
    out.key("frame");
    out.number(world.time().frameCount());
    out.key("time");
    out.number(world.time().clock());
    out.key("timeScale");
    out.number(world.time().timeScale());
    out.key("frameRateTarget");
    out.number(world.time().targetFps());
    out.key("scene");
    out.string(world.sceneName());

    out.key("scenesLoaded");
    out.beginArray();
    const auto& scenes = world.scenesLoaded();
    // An index in `from` at or past the end of its list gives an empty array, so the key is
    // present even when nothing is new.
    for (std::size_t i = from.scenes; i < scenes.size(); ++i) {
        out.beginObject();
        out.key("frame");
        out.number(scenes[i].frame);
        out.key("scene");
        out.string(scenes[i].scene);
        out.endObject();
    }
    out.endArray();

    out.key("shared");
    // The text goes in as it is, so it must be one complete JSON value or the whole output stops
    // being valid JSON.
    out.raw(shared);
    out.key("prefs");
    out.beginObject();
    for (auto& [k, v] : world.services().prefs.all()) {
        out.key(k);
        out.number(v);
    }
    out.endObject();

    out.key("log");
    out.beginArray();
    for (std::size_t i = from.log; i < log.lines().size(); ++i) out.string(log.lines()[i]);
    out.endArray();

    out.key("errors");
    out.beginArray();
    for (std::size_t i = from.errors; i < journal.errors().size(); ++i) {
        out.beginObject();
        out.key("frame");
        out.number(journal.errors()[i].frame);
        out.key("message");
        out.string(journal.errors()[i].message);
        out.endObject();
    }
    out.endArray();
    out.key("errorsDropped");
    // This is the journal's running total, not the number dropped since `from`.
    out.number(static_cast<uint64_t>(journal.errorsDropped()));

    out.key("services");
    out.beginArray();
    for (std::size_t i = from.services; i < journal.services().size(); ++i) {
        const auto& s = journal.services()[i];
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
    }
    out.endArray();

    out.key("sounds");
    out.beginArray();
    for (std::size_t i = from.sounds; i < journal.sounds().size(); ++i) {
        const auto& s = journal.sounds()[i];
        out.beginObject();
        out.key("frame");
        out.number(s.frame);
        out.key("clip");
        out.nameOrNull(s.clip);
        out.key("object");
        out.nameOrNull(s.object);
        out.key("volume");
        out.number(s.volume);
        out.endObject();
    }
    out.endArray();

    out.key("schedules");
    out.beginArray();
    // Schedules, tweens and the camera are written as they stand now, in full, whatever `from`
    // says.
    for (const auto& p : world.scheduler().pending()) {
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

    out.key("tweens");
    out.beginArray();
    for (const auto& t : world.tweens().running()) {
        const SceneObject* o = t.object.get();
        // A tween can still be listed after its object is gone or removed; it is skipped before
        // anything is opened, so no half-written entry is left.
        if (!o || o->removed()) continue;
        out.beginObject();
        out.key("object");
        objectName(out, t.object);
        out.key("kind");
        out.string(t.kind);
        out.key("to");
        // A fade has one target number, kept in x: a target of (0.5, 0, 0) is written as 0.5 for
        // "fadeTo" and as [0.5, 0, 0] for any other kind.
        if (!t.to) out.null();
        else if (std::string_view(t.kind) == "fadeTo") out.number(t.to->x);
        else vec(out, *t.to);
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

    out.key("camera");
    out.beginObject();
    out.key("shakes");
    out.number(static_cast<uint64_t>(world.tweens().cameraShakes()));
    out.key("offset");
    // With no main camera the offset is null, which keeps it apart from a camera at rest with a
    // zero offset.
    if (const SceneObject* cam = world.findWithTag("MainCamera")) vec(out, cam->shakeOffset());
    else out.null();
    out.endObject();
}

DumpFrom dumpEnd(World& world, const Log& log) {
    const Journal& j = world.services().journal;
    // The values must follow the field order of DumpFrom: all are sizes, so a swapped pair would
    // still compile. With 5 log lines now, the next write starts at index 5, the sixth line.
    return {world.scenesLoaded().size(), log.lines().size(), j.services().size(), j.sounds().size(), j.errors().size()};
}

std::string dumpText(World& world, const nlohmann::json& shared, const Log& log) {
    std::string text;
    JsonText out(text);
    out.beginObject();
    // The empty DumpFrom starts each list at 0, so the whole history is written.
    writeDumpTop(world, shared.dump(), log, {}, out);
    out.key("objects");
    out.beginArray();
    for (const SceneObject* o : world.objects()) writeDumpObject(*o, out);
    out.endArray();
    out.endObject();
    return text;
}

nlohmann::json dumpState(World& world, const nlohmann::json& shared, const Log& log) {
    // Parsing throws if the text is not valid JSON, so this also checks what the writers produced.
    return nlohmann::json::parse(dumpText(world, shared, log));
}

}  // namespace platform
