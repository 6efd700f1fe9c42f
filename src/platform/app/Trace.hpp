#pragma once
// --trace: one line of JSON every N frames, together a run's whole trajectory.
// The first line is a whole dump; each later line carries only what changed
// since the line before it, down to single fields (see DUMP.md). Telling what
// changed is most of the cost: each component's bytes are compared whole with
// a copy kept from the line before, and only what bytes cannot show (a long
// string's letters, whether a referenced object is still there, a value read
// through a call) is looked at besides. An object's head is read again only
// where its change count, or a parent's, moved. A component whose touch count
// did not move is only looked at for what may change untouched (a value read
// through a call; references, when an object went), and an object none of
// whose counts moved, with nothing of that kind and no part whose hooks the
// world calls every frame or step, is passed over at once.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/app/Dump.hpp"
#include "platform/core/DumpWriter.hpp"
#include "platform/core/Math.hpp"

namespace platform {

class Component;
class ComponentType;
class FieldCodec;
struct ShownField;

class Trace {
public:
    /// Appends the next line (ending in '\n') to `out`.
    void line(World& world, const SharedWriter& shared, const Log& log, std::string& out);

private:
    // One field of a component type, in the order its entry writes them.
    struct Field {
        enum : uint8_t { PLAIN = 1, TEXT = 2, REF = 4, OTHER = 8 };
        uint8_t kind;
        std::string key;          // `"name":`
        const FieldCodec* codec;  // nullptr: a shown field read through a call
        uint32_t offset;          // where it lies in the component
        uint32_t size;            // PLAIN
        uint32_t textAt, refAt;   // where its string, its reference lies in the component
        uint32_t text, ref, other;  // its index among the type's fields of that kind
        const ShownField* getter;
        bool untouchedSame;  // OTHER: as it was where the component was not touched
    };
    struct Probe {
        std::string key;  // the type's name as a key
        std::size_t size = 0;
        std::vector<Field> fields;
        std::vector<uint32_t> texts, refs, others;  // indices into fields
        // Where a component's bytes that can change start: past its touch count.
        uint32_t past = 0;
        // Shows what may change while nobody touches it: a value read
        // through a call; whether a referenced object is still there.
        bool getters = false, held = false;
    };
    // What the last line knew of one component: its bytes, and what they
    // do not hold.
    struct Part {
        const ComponentType* type = nullptr;
        Probe* probe = nullptr;
        uint32_t touches = 0;  // the component's count when last compared
        bool hooked = false;   // the world calls it every frame or step: as good as touched
        std::string raw, others;
        std::vector<std::string> texts;
        std::vector<uint8_t> there;  // per reference: its object still there
        std::vector<uint32_t> otherEnds;
    };
    // ... and of one object: its head, and the change counts of it and its
    // parents that head was read at.
    struct Seen {
        // What passing an object over reads, first, in one cache line.
        uint64_t serial = 0;
        uint32_t touches = 0;  // the object's count
        bool getters = false, held = false;  // as its parts' types have
        bool hooked = false;  // a part the world calls every frame or step
        std::vector<std::pair<const SceneObject*, uint32_t>> changes;
        Vec3 pose[3];
        Vec3 shake;
        bool active = false;
        std::string id, name, tag;
        std::vector<Part> parts;
        // The parts that may change untouched or are called every frame or
        // step, and every part with a type to compare by.
        std::vector<uint32_t> watched, probed;
        bool repeats = false;  // a type it carries more than once
        std::string serialText;
    };

    struct Kept;
    void writeTop(const DumpSource& src, bool first, JsonText& text);
    /// "tweens", or only their elapsed times; their shapes are compared only where `looked`.
    void writeTweenChanges(const DumpSource& src, bool first, bool looked, const DumpKey& key, Kept& kept,
                           JsonText& text);
    void writeObjects(World& world, bool first, JsonText& text);
    Probe& probeFor(const ComponentType& type, const Component& sample);
    /// Compares the object with what `seen` kept, keeps what it has now and
    /// writes its entry when anything changed: whole when `fresh`.
    void visit(const SceneObject& o, Seen& seen, bool fresh, JsonText& text);
    /// What `seen` needs to know of a new object's parts.
    void setUp(const SceneObject& o, Seen& seen);
    /// A component found changed (or new): flags its changed fields, keeps
    /// what it has now, and tells whether any field changed.
    bool partChanged(const Component& c, Part& part, bool fresh, uint8_t* flags);
    /// Whether a component (`touched`: handed out, or called every frame or
    /// step, since the last line) shows what `part` kept.
    bool unchanged(const Component& c, Part& part, bool touched);
    static bool refsStay(const char* b, const Part& part);
    static bool chainStays(const Seen& seen);
    bool looksTheSame(const SceneObject& o, const Seen& seen) const;
    uint8_t headChanges(const SceneObject& o, Seen& seen, bool fresh);
    void snapshotOthers(const Component& c, const Probe& probe);
    /// What tells whether an OTHER field changed: its codec's bytes, or its getter's.
    static void snapshotField(const Component& c, const Field& f, RawBytes& out);
    void writeChanges(const SceneObject& o, const Seen& seen, uint8_t headFlags, JsonText& text);
    /// Ends the entry left open for objects alike.
    void closeEntry(JsonText& text);
    /// A changed component's changed fields, as an object.
    void writePart(const Component& c, const Probe& probe, const uint8_t* flags, JsonText& text);

    std::unordered_map<const ComponentType*, Probe> probes_;
    std::vector<Seen> seen_;  // by serial, as the world orders its objects
    std::vector<uint64_t> removed_;
    // Top-level keys: the bytes last written, and the entries of a growing
    // list or the key's count of changes.
    struct Kept {
        std::string bytes, elapsed;
        uint64_t count = 0;
    };
    std::vector<Kept> kept_;
    std::vector<Tweens::Running> running_;
    std::vector<float> elapsed_;  // of the tweens "tweens" shows
    // Per component of the object being visited: whether it changed, and
    // from where in flags_ its fields' flags start.
    std::vector<uint8_t> changed_, flags_;
    std::vector<uint32_t> flagsAt_;
    std::vector<uint32_t> otherEnds_;
    // The object being visited: its changes as bytes, while they are plain
    // fields alone (the parts' types, the fields' indices and bytes).
    RawBytes entry_;
    bool entryPlain_ = false;
    // The entry last written, while it may still take objects alike: its
    // changes (plain fields alone) as bytes, and whether "alike" has begun.
    struct Open {
        bool entry = false, alike = false;
        std::string bytes;
    } open_;
    bool objectsOpen_ = false;
    bool quiet_ = false;  // no object removed since the line before
    uint64_t removals_ = 0;
    uint64_t lines_ = 0;
    uint64_t lastFrame_ = 0;
    RawBytes raw_;
};

}  // namespace platform
