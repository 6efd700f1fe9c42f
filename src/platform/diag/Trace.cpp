#include "platform/diag/Trace.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>

#include "platform/core/AssetRefs.hpp"
#include "platform/core/ComponentType.hpp"
#include "platform/core/PhysicsAmount.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Collider.hpp"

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

// A reference's copy: its handle's bytes, and whether its object was there.
constexpr uint32_t REF_BYTES = sizeof(ObjectRef) + 1;

// The codecs of fields that are their bytes, and how many.
struct PlainKind {
    const FieldCodec* codec;
    uint32_t size;
};
template <class M>
PlainKind plain() {
    return {&CodecFor<M>::get(), sizeof(M)};
}
const std::array<PlainKind, 10>& plainKinds() {
    static const std::array<PlainKind, 10> kinds = {
        plain<bool>(),    plain<int32_t>(),      plain<float>(),          plain<Vec2>(),
        plain<Vec3>(),    plain<Color>(),        plain<PositiveAmount>(), plain<NonNegativeAmount>(),
        plain<BoxSize>(), plain<ColliderGroup>()};
    return kinds;
}

// The codecs of fields that show one name, and where it lies.
struct TextKind {
    const FieldCodec* codec;
    const std::string& (*text)(const char* field);
};
template <class M>
TextKind named() {
    return {&CodecFor<M>::get(),
            [](const char* f) -> const std::string& { return reinterpret_cast<const M*>(f)->name; }};
}
const std::array<TextKind, 5>& textKinds() {
    static const std::array<TextKind, 5> kinds = {
        TextKind{&CodecFor<std::string>::get(),
                 [](const char* f) -> const std::string& { return *reinterpret_cast<const std::string*>(f); }},
        named<SpriteRef>(), named<SoundRef>(), named<PrefabRef>(), named<SceneRef>()};
    return kinds;
}

// Kinds whose whole value is their own, however a codec keeps it.
bool showsValue(const FieldCodec& codec) {
    std::string_view kind = codec.kind();
    return kind == "bool" || kind == "int" || kind == "float" || kind == "vector" || kind == "colour" ||
           kind == "choice";
}

}  // namespace

Trace::Probe& Trace::probeFor(const ComponentType& type, const Component& sample) {
    auto [it, fresh] = probes_.try_emplace(&type);
    Probe& p = it->second;
    if (!fresh) return p;
    p.key = JsonText::quotedKey(type.name);
    // Offsets from one component hold for every component of the type: a
    // type is one class.
    auto offsetOf = [&sample](const void* field) {
        return static_cast<uint32_t>(static_cast<const char*>(field) - base(sample));
    };
    auto add = [&](const std::string& name, const FieldCodec* codec, const void* field, const ShownField* getter) {
        Field f{Field::WRITTEN, false, JsonText::quotedKey(name), codec, getter, field ? offsetOf(field) : 0, 0, 0};
        auto index = static_cast<uint32_t>(p.fields.size());
        // A value read through a call is written and compared as its codec writes it.
        if (codec) {
            f.value = showsValue(*codec);
            for (const PlainKind& k : plainKinds())
                if (k.codec == codec) {
                    f.kind = Field::PLAIN;
                    f.size = k.size;
                    p.plains.push_back(index);
                }
            for (const TextKind& k : textKinds())
                if (k.codec == codec) {
                    f.kind = Field::TEXT;
                    f.offset = offsetOf(&k.text(static_cast<const char*>(field)));
                    f.kept = static_cast<uint32_t>(p.texts.size());
                    p.texts.push_back(index);
                    p.textsAt.push_back({f.offset, f.kept});
                }
            // A widget reference is its object's reference and no more.
            static_assert(sizeof(CompRef<Component>) == sizeof(ObjectRef));
            if (codec == &CodecFor<ObjectRef>::get() || dynamic_cast<const WidgetCodec*>(codec)) {
                f.kind = Field::REF;
                p.refs.push_back(index);
            }
        }
        if (f.kind == Field::WRITTEN) {
            f.kept = static_cast<uint32_t>(p.written.size());
            p.written.push_back(index);
        }
        p.fields.push_back(std::move(f));
    };
    Component& c = const_cast<Component&>(sample);
    for (const Setting& s : type.settings) add(s.name, s.codec, s.field(c), nullptr);
    for (const ShownField& f : type.shown)
        add(f.name, f.field ? f.codec : nullptr, f.field ? f.field(sample) : nullptr, f.field ? nullptr : &f);

    if (!p.plains.empty()) {
        uint32_t from = UINT32_MAX, to = 0;
        for (uint32_t i : p.plains) {
            from = std::min(from, p.fields[i].offset);
            to = std::max(to, p.fields[i].offset + p.fields[i].size);
        }
        p.spanFrom = from;
        p.spanBytes = p.fixedBytes = to - from;
        for (uint32_t i : p.plains) p.fields[i].kept = p.fields[i].offset - from;
    }
    for (uint32_t i : p.written) {
        const Field& f = p.fields[i];
        // A choice is an enum, whose bytes are at most a long's.
        bool inSpan = f.codec && dynamic_cast<const ChoiceCodec*>(f.codec) && f.offset >= p.spanFrom &&
                      f.offset + sizeof(int64_t) <= p.spanFrom + p.spanBytes;
        if (!inSpan) p.unspanned.push_back(i);
    }
    for (uint32_t i : p.refs) {
        Field& f = p.fields[i];
        f.kept = p.fixedBytes;
        p.fixedBytes += REF_BYTES;
        p.refsAt.push_back({f.offset, f.kept});
    }
    return p;
}

namespace {

// The k-th WRITTEN field's bytes among all of them, `ends` marking where each ends.
std::string_view segment(std::string_view bytes, const std::vector<uint32_t>& ends, uint32_t k) {
    uint32_t from = k == 0 ? 0 : ends[k - 1];
    return bytes.substr(from, ends[k] - from);
}

bool there(const ObjectRef& ref) {
    const SceneObject* o = ref.get();
    return o && !o->removed();
}

template <class W>
W load(const char* p) {
    W w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Fields are a few bytes, a span of them a few dozen: words the compiler
// compares in a few loads, where a call to memcmp costs more than the bytes.
bool sameBytes(const char* a, const char* b, uint32_t n) {
    if (n >= 32) {
        // Whole blocks without a branch per word, which the compiler turns into vector compares.
        uint32_t i = 0;
        for (; i + 32 <= n; i += 32) {
            uint64_t diff = 0;
            for (uint32_t w = 0; w < 32; w += 8) diff |= load<uint64_t>(a + i + w) ^ load<uint64_t>(b + i + w);
            if (diff) return false;
        }
        for (; i + 8 < n; i += 8)
            if (load<uint64_t>(a + i) != load<uint64_t>(b + i)) return false;
        return load<uint64_t>(a + n - 8) == load<uint64_t>(b + n - 8);
    }
    if (n >= 8) {
        for (uint32_t i = 0; i + 8 < n; i += 8)
            if (load<uint64_t>(a + i) != load<uint64_t>(b + i)) return false;
        return load<uint64_t>(a + n - 8) == load<uint64_t>(b + n - 8);
    }
    if (n >= 4) return load<uint32_t>(a) == load<uint32_t>(b) && load<uint32_t>(a + n - 4) == load<uint32_t>(b + n - 4);
    for (uint32_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

bool sameView(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (a.size() > 32) return std::memcmp(a.data(), b.data(), a.size()) == 0;
    return sameBytes(a.data(), b.data(), static_cast<uint32_t>(a.size()));
}

// Names are mostly empty or short.
bool sameText(const std::string& a, const std::string& b) {
    std::size_t n = a.size();
    if (n != b.size()) return false;
    if (n > 32) return std::memcmp(a.data(), b.data(), n) == 0;
    return sameBytes(a.data(), b.data(), static_cast<uint32_t>(n));
}

const std::string& textAt(const char* b, uint32_t at) { return *reinterpret_cast<const std::string*>(b + at); }
const ObjectRef& refAt(const char* b, uint32_t at) { return *reinterpret_cast<const ObjectRef*>(b + at); }

// A reference shows its object's id or name, or null once the object went: the
// same object (its handle's bytes) still there or still gone shows the same.
// An object stops being there only by a removal, and never comes back: on a
// line with none (`quiet`), the same handle shows the same.
bool sameRef(const char* field, const char* kept, bool quiet) {
    if (!sameBytes(field, kept, sizeof(ObjectRef))) return false;
    return quiet || there(refAt(field, 0)) == (kept[sizeof(ObjectRef)] != 0);
}

}  // namespace

void Trace::writeOthers(const Component& c, const Probe& probe) {
    raw_.clear();
    writtenEnds_.clear();
    const char* b = base(c);
    for (uint32_t i : probe.written) {
        const Field& f = probe.fields[i];
        if (f.codec)
            f.codec->write(b + f.offset, raw_);
        else
            f.getter->write(c, raw_);
        writtenEnds_.push_back(static_cast<uint32_t>(raw_.bytes().size()));
    }
}

bool Trace::unchanged(const Component& c, const ComponentCopy& copy) {
    const Probe& probe = *copy.probe;
    const char* b = base(c);
    const char* kept = fixed_.data() + copy.fixedAt;
    if (probe.spanBytes && !sameBytes(b + probe.spanFrom, kept, probe.spanBytes)) return false;
    for (const At& t : probe.textsAt)
        if (!sameText(textAt(b, t.offset), copy.texts[t.kept])) return false;
    for (const At& r : probe.refsAt)
        if (!sameRef(b + r.offset, kept + r.kept, quiet_)) return false;
    if (probe.unspanned.empty()) return true;
    writeOthers(c, probe);
    return sameView(raw_.bytes(), copy.written);
}

bool Trace::componentChanged(const Component& c, ComponentCopy& copy, bool fresh, uint8_t* flags) {
    const Probe& probe = *copy.probe;
    const char* b = base(c);
    char* kept = fixed_.data() + copy.fixedAt;
    if (fresh) {
        copy.texts.resize(probe.texts.size());
    }
    writeOthers(c, probe);

    auto fieldChanged = [&](const Field& f) {
        const char* at = b + f.offset;
        switch (f.kind) {
            case Field::PLAIN: return !sameBytes(at, kept + f.kept, f.size);
            case Field::TEXT: return !sameText(textAt(b, f.offset), copy.texts[f.kept]);
            case Field::REF: return !sameRef(at, kept + f.kept, quiet_);
            case Field::WRITTEN: break;
        }
        return !sameView(segment(raw_.bytes(), writtenEnds_, f.kept), segment(copy.written, copy.writtenEnds, f.kept));
    };
    bool any = fresh, marked = false;
    // Sizes read once: the flags, bytes, would make the loop read them again.
    const auto fields = static_cast<uint32_t>(probe.fields.size());
    for (uint32_t i = 0; i < fields; ++i) {
        const Field& f = probe.fields[i];
        flags[i] = fresh || fieldChanged(f);
        if (!flags[i]) continue;
        any = true;
        if (!entryValues_) continue;
        if (!f.value) {
            entryValues_ = false;
            continue;
        }
        if (!marked) {
            // The type, by its probe's address.
            auto type = reinterpret_cast<std::uintptr_t>(copy.probe);
            entry_.bytesOf(&type, sizeof type);
            marked = true;
        }
        entry_.bytesOf(&i, sizeof i);
        if (f.kind == Field::PLAIN)
            entry_.bytesOf(b + f.offset, f.size);
        else
            entry_.string(segment(raw_.bytes(), writtenEnds_, f.kept));
    }

    // A field not flagged is as it was.
    std::memcpy(kept, b + probe.spanFrom, probe.spanBytes);
    for (uint32_t i : probe.texts) {
        const Field& f = probe.fields[i];
        if (flags[i]) copy.texts[f.kept] = textAt(b, f.offset);
    }
    for (uint32_t i : probe.refs) {
        const Field& f = probe.fields[i];
        if (!flags[i]) continue;
        std::memcpy(kept + f.kept, b + f.offset, sizeof(ObjectRef));
        kept[f.kept + sizeof(ObjectRef)] = there(refAt(b, f.offset)) ? 1 : 0;
    }
    if (!probe.written.empty()) {
        copy.written.assign(raw_.bytes());
        copy.writtenEnds = writtenEnds_;
    }
    return any;
}

bool Trace::chainStays(const SceneObject& o, const Seen& seen) {
    if (!seen.read || o.changes() != seen.changes) return false;
    // From the object up, so a parent is only looked at while every link
    // below it held: an object still there keeps its parents there.
    for (const auto& [p, count] : seen.parents)
        if (p->changes() != count) return false;
    return true;
}

uint8_t Trace::headChanges(const SceneObject& o, Seen& seen, bool fresh) {
    seen.read = true;
    seen.changes = o.changes();
    seen.parents.clear();
    for (const SceneObject* p = o.parent(); p; p = p->parent()) seen.parents.emplace_back(p, p->changes());
    // Compared bit for bit, as the text shows them: -0 is not 0.
    using Bits = std::array<uint32_t, 3>;
    auto differ = [](Vec3 a, Vec3 b) { return std::bit_cast<Bits>(a) != std::bit_cast<Bits>(b); };
    uint8_t head = 0;
    const Vec3 pose[3] = {o.position(), o.eulerAngles(), o.localScale()};
    for (int k = 0; k < 3; ++k)
        if (fresh || differ(pose[k], seen.pose[k])) head |= POSITION << k;
    std::copy(pose, pose + 3, seen.pose);
    const Vec3 shake = o.shakeOffset();
    if (fresh || differ(shake, seen.shake)) head |= SHAKE;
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

void Trace::setUp(const SceneObject& o, Seen& seen) {
    const auto& comps = o.components();
    forget(seen);
    seen.copies.assign(comps.size(), ComponentCopy{});
    seen.probed.clear();
    seen.repeats = false;
    for (std::size_t i = 0; i < comps.size(); ++i) {
        const Component& c = *comps[i];
        ComponentCopy& copy = seen.copies[i];
        for (std::size_t k = 0; k < i; ++k) seen.repeats |= c.type() == comps[k]->type();
        copy.component = &c;
        copy.type = c.type();
        copy.probe = copy.type ? &probeFor(*copy.type, c) : nullptr;
        if (copy.probe) seen.probed.push_back(static_cast<uint32_t>(i));
    }
    seen.serialText = std::to_string(o.serial());
    keepRoom(seen);
}

void Trace::keepRoom(Seen& seen) {
    for (ComponentCopy& copy : seen.copies) {
        if (!copy.probe) continue;
        copy.fixedAt = static_cast<uint32_t>(fixed_.size());
        fixed_.resize(fixed_.size() + copy.probe->fixedBytes);
        fixedLive_ += copy.probe->fixedBytes;
    }
}

void Trace::forget(Seen& seen) {
    for (const ComponentCopy& copy : seen.copies)
        if (copy.probe) fixedLive_ -= copy.probe->fixedBytes;
    // Its place may be taken by a new object before it is dropped.
    seen.copies.clear();
}

void Trace::compactFixed() {
    if (fixed_.size() < 2 * fixedLive_ + 65536) return;
    std::vector<char> now;
    now.reserve(fixedLive_);
    for (Seen& seen : seen_)
        for (ComponentCopy& copy : seen.copies) {
            if (!copy.probe) continue;
            auto at = static_cast<uint32_t>(now.size());
            now.insert(now.end(), fixed_.begin() + copy.fixedAt,
                       fixed_.begin() + copy.fixedAt + copy.probe->fixedBytes);
            copy.fixedAt = at;
        }
    fixed_.swap(now);
}

void Trace::visit(const SceneObject& o, Seen& seen, bool fresh, JsonText& text) {
    const auto& comps = o.components();
    // Components are only ever added: the same count, the same components.
    if (seen.copies.size() != comps.size()) fresh = true;
    bool stays = !fresh && chainStays(o, seen);
    uint8_t head = stays ? 0 : headChanges(o, seen, fresh);
    if (fresh) setUp(o, seen);
    // What the entry will hold, as bytes, while that is values alone.
    entry_.clear();
    entryValues_ = !fresh && head == 0 && !seen.repeats;

    // Most objects are as they were: find the first component that is not
    // before keeping any books.
    std::size_t from = 0;
    if (!fresh) {
        const std::size_t n = seen.copies.size();
        const ComponentCopy* copies = seen.copies.data();
        std::size_t k = 0;
        while (k < n && (!copies[k].probe || unchanged(*copies[k].component, copies[k]))) ++k;
        if (head == 0 && k == n) return;
        while (from < seen.probed.size() && seen.probed[from] < k) ++from;
    }

    // Scratch that only grows: each component's flags are written before read.
    const std::size_t count = comps.size();
    if (changed_.size() < count) {
        changed_.resize(count);
        flagsAt_.resize(count);
    }
    std::fill_n(changed_.begin(), count, 0);
    uint32_t flagCount = 0;
    bool any = head != 0;
    for (std::size_t k = from; k < seen.probed.size(); ++k) {
        uint32_t i = seen.probed[k];
        const Component& c = *comps[i];
        ComponentCopy& copy = seen.copies[i];
        // The first one found changed is known to be.
        if (!fresh && k != from && unchanged(c, copy)) continue;
        flagsAt_[i] = flagCount;
        flagCount += static_cast<uint32_t>(copy.probe->fields.size());
        if (flags_.size() < flagCount) flags_.resize(flagCount);
        changed_[i] = componentChanged(c, copy, fresh, flags_.data() + flagsAt_[i]);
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
    // timer): an entry whose values changed to the same as the entry just
    // before only adds its serial to that one's "alike".
    if (entryValues_ && open_.entry && entry_.bytes() == open_.bytes) {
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
        if (seen.shake.x != 0.f || seen.shake.y != 0.f || seen.shake.z != 0.f)
            text.vec3(seen.shake);
        else
            text.null();
    }

    const auto& comps = o.components();
    const std::size_t count = comps.size();
    bool stateOpen = false;
    for (std::size_t i = 0; i < count; ++i) {
        const ComponentType* type = seen.copies[i].type;
        if (!type) continue;
        // A type the object carries more than once is a list: written whole,
        // with the first of its type, when any of them changed.
        bool first = true, many = false, changed = changed_[i] != 0;
        for (std::size_t k = 0; seen.repeats && k < count; ++k) {
            if (seen.copies[k].type != type) continue;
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
        text.readyKey(seen.copies[i].probe->key);
        if (many) {
            text.beginArray();
            for (std::size_t k = i; k < count; ++k)
                if (seen.copies[k].type == type) type->write(*comps[k], text);
            text.endArray();
            continue;
        }
        writeComponent(*comps[i], *seen.copies[i].probe, flags_.data() + flagsAt_[i], text);
    }
    if (stateOpen) text.endObject();
    if (entryValues_) {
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

void Trace::writeComponent(const Component& c, const Probe& probe, const uint8_t* flags, JsonText& text) {
    const char* b = base(c);
    const auto fields = static_cast<uint32_t>(probe.fields.size());
    text.beginObject();
    for (uint32_t f = 0; f < fields; ++f) {
        if (!flags[f]) continue;
        const Field& field = probe.fields[f];
        text.readyKey(field.key);
        if (field.codec)
            field.codec->write(b + field.offset, text);
        else
            field.getter->write(c, text);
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
        while (next < seen_.size() && seen_[next].serial < o->serial()) {
            forget(seen_[next]);
            removed_.push_back(seen_[next++].serial);
        }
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
        visit(*o, seen, !known, text);
    }
    while (next < seen_.size()) {
        forget(seen_[next]);
        removed_.push_back(seen_[next++].serial);
    }
    seen_.resize(done);
    compactFixed();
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
