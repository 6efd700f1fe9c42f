#include "platform/app/Trace.hpp"

#include <cstring>
#include <string_view>

#include "platform/core/ComponentType.hpp"
#include "platform/core/World.hpp"

namespace platform {

namespace {

// Which keys of an object's head changed, in the order an entry writes them.
enum Head : uint8_t { ID = 1, NAME = 2, TAG = 4, ACTIVE = 8, POSITION = 16, ROTATION = 32, SCALE = 64, SHAKE = 128 };

const char* base(const Component& c) { return reinterpret_cast<const char*>(&c); }

// The keys lines write over and over, quoted once.
struct Keys {
    std::string serial = JsonText::quotedKey("serial"), state = JsonText::quotedKey("state"),
                objects = JsonText::quotedKey("objects"), removed = JsonText::quotedKey("removed"),
                changesSince = JsonText::quotedKey("changesSince"), elapsed = JsonText::quotedKey("tweensElapsed"),
                active = JsonText::quotedKey("active"), alike = JsonText::quotedKey("alike"),
                shake = JsonText::quotedKey("shakeOffset");
    std::string texts[3] = {JsonText::quotedKey("id"), JsonText::quotedKey("name"), JsonText::quotedKey("tag")};
    std::string pose[3] = {JsonText::quotedKey("position"), JsonText::quotedKey("rotation"),
                           JsonText::quotedKey("scale")};
};
const Keys KEYS;

}  // namespace

Trace::Probe& Trace::probeFor(const ComponentType& type, const Component& sample) {
    auto [it, fresh] = probes_.try_emplace(&type);
    Probe& p = it->second;
    if (!fresh) return p;
    p.key = JsonText::quotedKey(type.name);
    p.size = type.size;
    // The bytes before the touch count (the type's table, the object, the
    // hooks) stay for the component's life.
    p.past = static_cast<uint32_t>(Component::touchesOffset() + sizeof(uint32_t));
    // Offsets from one component hold for every component of the type. A
    // field with a codec and a place is compared through them; only a shown
    // getter is called. Without the class's size nothing can be compared in
    // place.
    bool inPlace = p.size > 0;
    auto offsetOf = [&sample](const void* field) {
        return static_cast<uint32_t>(static_cast<const char*>(field) - base(sample));
    };
    auto add = [&](const std::string& name, const FieldCodec* codec, const void* field, const ShownField* getter) {
        Field f{0, JsonText::quotedKey(name), field ? codec : nullptr, field ? offsetOf(field) : 0, 0, 0, 0, 0, 0, 0,
                getter, !getter || getter->moves == Moves::WhenTouched};
        if (!inPlace) codec = nullptr;
        auto index = static_cast<uint32_t>(p.fields.size());
        if (codec && codec->plainSize() > 0) {
            f.kind = Field::PLAIN;
            f.size = static_cast<uint32_t>(codec->plainSize());
        }
        if (!f.kind && codec && codec->text(field)) {
            f.kind |= Field::TEXT;
            f.textAt = offsetOf(codec->text(field));
            f.text = static_cast<uint32_t>(p.texts.size());
            p.texts.push_back(index);
        }
        if (!(f.kind & Field::PLAIN) && codec && codec->ref(field)) {
            f.kind |= Field::REF;
            f.refAt = offsetOf(codec->ref(field));
            f.ref = static_cast<uint32_t>(p.refs.size());
            p.refs.push_back(index);
        }
        if (!f.kind) {
            f.kind = Field::OTHER;
            f.other = static_cast<uint32_t>(p.others.size());
            p.others.push_back(index);
        }
        p.fields.push_back(f);
    };
    Component& c = const_cast<Component&>(sample);
    for (const Setting& s : type.settings) add(s.name, s.codec, s.field(c), nullptr);
    for (const ShownField& f : type.shown) add(f.name, f.codec, f.field ? f.field(sample) : nullptr, f.field ? nullptr : &f);
    for (const Field& f : p.fields) {
        p.getters |= (f.kind & Field::OTHER) && !f.untouchedSame;
        p.held |= (f.kind & (Field::OTHER | Field::REF)) && f.codec;
    }
    return p;
}

void Trace::snapshotField(const Component& c, const Field& f, RawBytes& out) {
    if (f.codec) f.codec->snapshot(base(c) + f.offset, out);
    else f.getter->snapshot(c, out);
}

namespace {

// The k-th OTHER field's bytes among all of them, `ends` marking where each ends.
std::string_view segment(std::string_view bytes, const std::vector<uint32_t>& ends, uint32_t k) {
    uint32_t from = k == 0 ? 0 : ends[k - 1];
    return bytes.substr(from, ends[k] - from);
}

}  // namespace

void Trace::snapshotOthers(const Component& c, const Probe& probe) {
    raw_.clear();
    otherEnds_.clear();
    for (uint32_t i : probe.others) {
        snapshotField(c, probe.fields[i], raw_);
        otherEnds_.push_back(static_cast<uint32_t>(raw_.bytes().size()));
    }
}

namespace {

bool there(const ObjectRef& ref) {
    const SceneObject* o = ref.get();
    return o && !o->removed();
}

// Fields are mostly a number, a vector or a colour: sizes the compiler
// compares in a few loads, where a call to memcmp costs more than the bytes.
bool sameBytes(const char* a, const char* b, uint32_t n) {
    switch (n) {
        case 1: return *a == *b;
        case 4: return std::memcmp(a, b, 4) == 0;
        case 8: return std::memcmp(a, b, 8) == 0;
        case 12: return std::memcmp(a, b, 12) == 0;
        case 16: return std::memcmp(a, b, 16) == 0;
        default: return std::memcmp(a, b, n) == 0;
    }
}

const std::string& textAt(const char* b, uint32_t at) { return *reinterpret_cast<const std::string*>(b + at); }
const ObjectRef& refAt(const char* b, uint32_t at) { return *reinterpret_cast<const ObjectRef*>(b + at); }

}  // namespace

bool Trace::refsStay(const char* b, const Part& part) {
    const Probe& probe = *part.probe;
    for (uint32_t i : probe.refs) {
        const Field& f = probe.fields[i];
        if (there(refAt(b, f.refAt)) != (part.there[f.ref] != 0)) return false;
    }
    return true;
}

bool Trace::unchanged(const Component& c, Part& part, bool touched) {
    const Probe& probe = *part.probe;
    const char* b = base(c);
    // Untouched, its bytes and texts are as they were; and where no object
    // went, every reference finds what it found.
    part.touches = c.touches();
    if (touched) {
        if (std::memcmp(b + probe.past, part.raw.data() + probe.past, probe.size - probe.past) != 0) return false;
        // Equal bytes hold a short string's letters, but a long one's lie
        // elsewhere and may have changed in place.
        for (uint32_t i : probe.texts) {
            const Field& f = probe.fields[i];
            const std::string& now = textAt(b, f.textAt);
            auto at = reinterpret_cast<uintptr_t>(now.data()), from = reinterpret_cast<uintptr_t>(b);
            bool inside = at >= from && at < from + probe.size;
            if (!inside && now != part.texts[f.text]) return false;
        }
    }
    if (!quiet_ && !refsStay(b, part)) return false;
    for (uint32_t i : probe.others) {
        const Field& f = probe.fields[i];
        // A held list changes only when touched, or when an object it names goes.
        if (!(touched || (!quiet_ && f.codec) || !f.untouchedSame)) continue;
        raw_.clear();
        snapshotField(c, f, raw_);
        if (raw_.bytes() != segment(part.others, part.otherEnds, f.other)) return false;
    }
    return true;
}

bool Trace::partChanged(const Component& c, Part& part, bool fresh, uint8_t* flags) {
    const Probe& probe = *part.probe;
    const char* b = base(c);
    if (fresh) {
        part.touches = c.touches();
        part.raw.resize(probe.size);
        part.texts.resize(probe.texts.size());
        part.there.resize(probe.refs.size());
    }
    if (!probe.others.empty()) snapshotOthers(c, probe);

    auto fieldChanged = [&](const Field& f) {
        if (f.kind & Field::PLAIN) return !sameBytes(b + f.offset, part.raw.data() + f.offset, f.size);
        if (f.kind & Field::OTHER)
            return segment(raw_.bytes(), otherEnds_, f.other) != segment(part.others, part.otherEnds, f.other);
        bool changed = false;
        if (f.kind & Field::TEXT) changed |= textAt(b, f.textAt) != part.texts[f.text];
        if (f.kind & Field::REF)
            changed |= std::memcmp(b + f.refAt, part.raw.data() + f.refAt, sizeof(ObjectRef)) != 0 ||
                       there(refAt(b, f.refAt)) != (part.there[f.ref] != 0);
        return changed;
    };
    bool any = fresh, marked = false;
    // Sizes read once: the flags, bytes, would make the loop read them again.
    const auto fields = static_cast<uint32_t>(probe.fields.size());
    for (uint32_t i = 0; i < fields; ++i) {
        const Field& f = probe.fields[i];
        flags[i] = fresh || fieldChanged(f);
        if (!flags[i]) continue;
        any = true;
        if (!entryPlain_) continue;
        if (!(f.kind & Field::PLAIN)) {
            entryPlain_ = false;
            continue;
        }
        if (!marked) {
            entry_.bytesOf(&part.probe, sizeof part.probe);  // NOLINT(bugprone-sizeof-expression): the address is the key
            marked = true;
        }
        entry_.bytesOf(&i, sizeof i);
        entry_.bytesOf(b + f.offset, f.size);
    }

    std::memcpy(part.raw.data(), b, probe.size);
    // A field not flagged is as it was.
    for (uint32_t i : probe.texts)
        if (flags[i]) part.texts[probe.fields[i].text] = textAt(b, probe.fields[i].textAt);
    for (uint32_t i : probe.refs)
        if (flags[i]) part.there[probe.fields[i].ref] = there(refAt(b, probe.fields[i].refAt));
    if (!probe.others.empty()) {
        part.others.assign(raw_.bytes());
        part.otherEnds = otherEnds_;
    }
    return any;
}

bool Trace::chainStays(const Seen& seen) {
    // From the object up, so a parent is only looked at while every link
    // below it held: an object still there keeps its parents there.
    for (const auto& [p, count] : seen.changes)
        if (p->changes() != count) return false;
    return !seen.changes.empty();
}

uint8_t Trace::headChanges(const SceneObject& o, Seen& seen, bool fresh) {
    seen.changes.clear();
    for (const SceneObject* p = &o; p; p = p->parent()) seen.changes.emplace_back(p, p->changes());
    uint8_t head = 0;
    const Vec3 pose[3] = {o.position(), o.eulerAngles(), o.localScale()};
    for (int k = 0; k < 3; ++k)
        if (fresh || std::memcmp(&pose[k], &seen.pose[k], sizeof(Vec3)) != 0) head |= POSITION << k;
    std::memcpy(seen.pose, pose, sizeof pose);
    const Vec3 shake = o.shakeOffset();
    if (fresh || std::memcmp(&shake, &seen.shake, sizeof(Vec3)) != 0) head |= SHAKE;
    seen.shake = shake;
    if (fresh || o.activeInHierarchy() != seen.active) head |= ACTIVE;
    if (fresh || o.fileId() != seen.id) head |= ID;
    if (fresh || o.name() != seen.name) head |= NAME;
    if (fresh || o.tag() != seen.tag) head |= TAG;
    seen.active = o.activeInHierarchy();
    if (head & ID) seen.id = o.fileId();
    if (head & NAME) seen.name = o.name();
    if (head & TAG) seen.tag = o.tag();
    return head;
}

bool Trace::looksTheSame(const SceneObject& o, const Seen& seen) const {
    // The head can only look different where the object or a parent
    // changed, a component only where it was touched (a component added
    // is touched too) or shows what may change untouched.
    return o.touches() == seen.touches && !seen.hooked && !seen.getters && (quiet_ || !seen.held) &&
           chainStays(seen);
}

void Trace::setUp(const SceneObject& o, Seen& seen) {
    const auto& comps = o.components();
    seen.parts.assign(comps.size(), Part{});
    seen.watched.clear();
    seen.probed.clear();
    seen.repeats = seen.hooked = seen.getters = seen.held = false;
    for (std::size_t i = 0; i < comps.size(); ++i) {
        const Component& c = *comps[i];
        Part& part = seen.parts[i];
        for (std::size_t k = 0; k < i; ++k) seen.repeats |= c.type() == comps[k]->type();
        part.type = c.type();
        part.probe = part.type ? &probeFor(*part.type, c) : nullptr;
        if (!part.probe) continue;
        seen.probed.push_back(static_cast<uint32_t>(i));
        part.hooked = (c.hooks() & (HOOK_FRAME | HOOK_LATE_FRAME | HOOK_PHYSICS_STEP)) != 0;
        seen.hooked |= part.hooked;
        seen.getters |= part.probe->getters;
        seen.held |= part.probe->held;
        if (part.hooked || part.probe->getters || part.probe->held) seen.watched.push_back(static_cast<uint32_t>(i));
    }
    seen.serialText = std::to_string(o.serial());
}

void Trace::visit(const SceneObject& o, Seen& seen, bool fresh, JsonText& text) {
    const auto& comps = o.components();
    // Components are only ever added: the same count, the same components.
    if (seen.parts.size() != comps.size()) fresh = true;
    bool stays = !fresh && chainStays(seen);
    // With the object's count where it was, no part was touched: only those
    // that may change untouched need reading.
    bool untouched = !fresh && o.touches() == seen.touches;
    seen.touches = o.touches();
    uint8_t head = stays ? 0 : headChanges(o, seen, fresh);
    if (fresh) setUp(o, seen);
    // What the entry will hold, as bytes, while that is plain fields alone.
    entry_.clear();
    entryPlain_ = !fresh && head == 0 && !seen.repeats;

    // Scratch that only grows: each component's flags are written before read.
    const std::size_t count = comps.size();
    if (changed_.size() < count) {
        changed_.resize(count);
        flagsAt_.resize(count);
    }
    std::fill_n(changed_.begin(), count, 0);
    uint32_t flagCount = 0;
    bool any = head != 0;
    for (uint32_t i : untouched ? seen.watched : seen.probed) {
        const Component& c = *comps[i];
        Part& part = seen.parts[i];
        const Probe& probe = *part.probe;
        if (!fresh) {
            // The same test as the object's, for one part.
            bool touched = part.hooked || c.touches() != part.touches;
            if (!touched && !probe.getters && (quiet_ || !probe.held)) continue;
            if (unchanged(c, part, touched)) continue;
        }
        flagsAt_[i] = flagCount;
        flagCount += static_cast<uint32_t>(probe.fields.size());
        if (flags_.size() < flagCount) flags_.resize(flagCount);
        changed_[i] = partChanged(c, part, fresh, flags_.data() + flagsAt_[i]);
        any |= changed_[i] != 0;
    }
    if (!any) return;

    if (!objectsOpen_) {
        text.readyKey(KEYS.objects);
        text.beginArray();
        objectsOpen_ = true;
    }
    if (!fresh) return writeChanges(o, seen, head, text);
    closeEntry(text);
    writeDumpObject(o, text);
}

void Trace::writeChanges(const SceneObject& o, const Seen& seen, uint8_t head, JsonText& text) {
    // Copies of one template often change alike (sea tiles sharing a
    // timer): an entry whose plain fields changed to the same bytes as the
    // entry just before only adds its serial to that one's "alike".
    if (entryPlain_ && open_.entry && entry_.bytes() == open_.bytes) {
        if (!open_.alike) {
            text.readyKey(KEYS.alike);
            text.beginArray();
            open_.alike = true;
        }
        text.raw(seen.serialText);
        return;
    }
    closeEntry(text);
    text.beginObject();
    text.readyKey(KEYS.serial);
    text.raw(seen.serialText);
    const std::string* const TEXTS[3] = {&o.fileId(), &o.name(), &o.tag()};
    for (int k = 0; k < 3; ++k) {
        if (!(head & (ID << k))) continue;
        text.readyKey(KEYS.texts[k]);
        text.string(*TEXTS[k]);
    }
    if (head & ACTIVE) {
        text.readyKey(KEYS.active);
        text.boolean(o.activeInHierarchy());
    }
    for (int k = 0; k < 3; ++k) {
        if (!(head & (POSITION << k))) continue;
        text.readyKey(KEYS.pose[k]);
        text.vec3(seen.pose[k]);
    }
    if (head & SHAKE) {
        // The dump leaves a still object's key out; null says it went.
        text.readyKey(KEYS.shake);
        if (seen.shake.x != 0.f || seen.shake.y != 0.f || seen.shake.z != 0.f) text.vec3(seen.shake);
        else text.null();
    }

    const auto& comps = o.components();
    const std::size_t count = comps.size();
    bool stateOpen = false;
    for (std::size_t i = 0; i < count; ++i) {
        const ComponentType* type = seen.parts[i].type;
        if (!type) continue;
        // A type the object carries more than once is a list: written whole,
        // with the first of its type, when any of them changed.
        bool first = true, many = false, changed = changed_[i] != 0;
        for (std::size_t k = 0; seen.repeats && k < count; ++k) {
            if (seen.parts[k].type != type) continue;
            if (k < i) first = false;
            if (k != i) many = true;
            changed |= changed_[k] != 0;
        }
        if (!first || !changed) continue;
        if (!stateOpen) {
            text.readyKey(KEYS.state);
            text.beginObject();
            stateOpen = true;
        }
        text.readyKey(seen.parts[i].probe->key);
        if (many) {
            text.beginArray();
            for (std::size_t k = i; k < count; ++k)
                if (seen.parts[k].type == type) type->write(*comps[k], text);
            text.endArray();
            continue;
        }
        writePart(*comps[i], *seen.parts[i].probe, flags_.data() + flagsAt_[i], text);
    }
    if (stateOpen) text.endObject();
    if (entryPlain_) {
        // Left open for the entries alike that may follow.
        open_.entry = true;
        open_.bytes.assign(entry_.bytes());
        return;
    }
    text.endObject();
}

void Trace::closeEntry(JsonText& text) {
    if (!open_.entry) return;
    if (open_.alike) text.endArray();
    text.endObject();
    open_.entry = open_.alike = false;
}

void Trace::writePart(const Component& c, const Probe& probe, const uint8_t* flags, JsonText& text) {
    const char* b = base(c);
    const auto fields = static_cast<uint32_t>(probe.fields.size());
    text.beginObject();
    for (uint32_t f = 0; f < fields; ++f) {
        if (!flags[f]) continue;
        const Field& field = probe.fields[f];
        text.readyKey(field.key);
        if (field.codec) field.codec->write(b + field.offset, text);
        else field.getter->write(c, text);
    }
    text.endObject();
}

void Trace::writeTweenChanges(const DumpSource& src, bool first, bool looked, const DumpKey& key, Kept& kept,
                              JsonText& text) {
    // Running tweens change every frame, but mostly only in how far they
    // have gone: then a line has just those times.
    src.world.tweens().running(running_);
    const auto& running = running_;
    // Everything "tweens" shows of each, but how far it has gone; the kinds
    // are names that live for the run, so their addresses tell them apart.
    raw_.clear();
    for (const auto& t : running) {
        if (!looked) break;
        if (!shownTween(t)) continue;
        char shape[sizeof t.object + sizeof t.kind + sizeof(Vec3) + 2 * sizeof(float) + 3];
        char* at = shape;
        auto put = [&at](const auto& v) {
            std::memcpy(at, &v, sizeof v);
            at += sizeof v;
        };
        put(t.object);
        put(t.kind);
        put(t.to.value_or(Vec3{}));
        put(t.time);
        put(t.delay);
        put(static_cast<uint8_t>(t.to.has_value()));
        put(static_cast<uint8_t>(t.ease));
        put(static_cast<uint8_t>(t.loop));
        raw_.bytesOf(shape, sizeof shape);
    }
    bool shapes = looked && (first || raw_.bytes() != kept.bytes);
    if (shapes) kept.bytes.assign(raw_.bytes());
    elapsed_.clear();
    for (const auto& t : running)
        if (shownTween(t)) elapsed_.push_back(t.elapsed);
    std::string_view now(reinterpret_cast<const char*>(elapsed_.data()), elapsed_.size() * sizeof(float));
    bool elapsed = now != kept.elapsed;
    if (elapsed) kept.elapsed.assign(now);
    if (shapes) {
        text.key(key.name);
        writeTweens(running, text);
    } else if (elapsed) {
        // "elapsed" of each entry of "tweens", in its order.
        text.readyKey(KEYS.elapsed);
        text.beginArray();
        for (float e : elapsed_) text.number(e);
        text.endArray();
    }
}

void Trace::writeTop(const DumpSource& src, bool first, JsonText& text) {
    auto keys = dumpKeys();
    kept_.resize(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const DumpKey& k = keys[i];
        Kept& kept = kept_[i];
        if (k.count) {
            std::size_t n = k.count(src);
            if (first || n > kept.count) {
                text.key(k.name);
                k.write(src, first ? 0 : kept.count, text);
            }
            kept.count = n;
            continue;
        }
        // A key with a count of changes that did not move, on a line with no
        // object gone, shows what it showed.
        bool looked = true;
        if (k.changes) {
            uint64_t changes = k.changes(src);
            looked = first || !quiet_ || changes != kept.count;
            kept.count = changes;
        }
        if (std::string_view(k.name) == "tweens") {
            writeTweenChanges(src, first, looked, k, kept, text);
            continue;
        }
        if (!looked) continue;
        raw_.clear();
        k.write(src, 0, raw_);
        if (!first && raw_.bytes() == kept.bytes) continue;
        kept.bytes.assign(raw_.bytes());
        text.key(k.name);
        k.write(src, 0, text);
    }
}

void Trace::writeObjects(World& world, bool first, JsonText& text) {
    objectsOpen_ = false;
    if (first) {
        text.readyKey(KEYS.objects);
        text.beginArray();
        objectsOpen_ = true;
    }
    removed_.clear();
    // Both lists are in serial order: walk them side by side, closing the
    // gaps removed objects leave and putting new ones where they belong.
    std::size_t done = 0, next = 0;
    for (const SceneObject* o : world.objects()) {
        while (next < seen_.size() && seen_[next].serial < o->serial()) removed_.push_back(seen_[next++].serial);
        bool known = next < seen_.size() && seen_[next].serial == o->serial();
        if (known) {
            if (done != next) seen_[done] = std::move(seen_[next]);
            ++next;
        } else if (done == next) {
            seen_.insert(seen_.begin() + static_cast<std::ptrdiff_t>(done), Seen{});
            ++next;
        }
        Seen& seen = seen_[done++];
        seen.serial = o->serial();
        if (known && looksTheSame(*o, seen)) continue;
        visit(*o, seen, !known, text);
    }
    while (next < seen_.size()) removed_.push_back(seen_[next++].serial);
    seen_.resize(done);
    closeEntry(text);
    if (objectsOpen_) text.endArray();

    if (removed_.empty()) return;
    text.readyKey(KEYS.removed);
    text.beginArray();
    for (uint64_t s : removed_) text.number(s);
    text.endArray();
}

void Trace::line(World& world, const SharedWriter& shared, const Log& log, std::string& out) {
    bool first = ++lines_ == 1;
    quiet_ = !first && world.removals() == removals_;
    removals_ = world.removals();
    {
        JsonText text(out);
        text.beginObject();
        if (!first) {
            text.readyKey(KEYS.changesSince);
            text.number(lastFrame_);
        }
        writeTop({world, shared, log}, first, text);
        writeObjects(world, first, text);
        text.endObject();
    }
    lastFrame_ = world.time().frameCount();
    out += '\n';
}

}  // namespace platform
