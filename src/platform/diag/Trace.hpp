#pragma once
// --trace: one line of JSON every N frames, together a run's whole trajectory.
// The first line is a whole dump; each later line carries only what changed
// since the line before it, down to single fields (see DUMP.md). Telling what
// changed is most of the cost. The trace keeps its own copy of every field a
// component shows: its numbers, vectors and colours as the bytes of the span
// of the component they lie in, compared in one go; a name as its string; a
// reference as the object it points at and whether that is still there;
// anything else (a list, a choice, a value read through a call) as the values
// its codec writes. An object's head is read again only where its change
// count, or a parent's, moved.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/diag/Dump.hpp"
#include "platform/diag/JsonText.hpp"
#include "platform/diag/RawBytes.hpp"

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
    // How one field of a component type is kept and compared, in the order
    // its entry writes them.
    struct Field {
        enum Kind : uint8_t { PLAIN, TEXT, REF, WRITTEN };
        Kind kind;
        // It shows a value of its own (a number, a vector, a colour, a
        // choice), so entries alike may be told by it.
        bool value;
        std::string key;          // `"name":`
        const FieldCodec* codec;  // nullptr: a shown value read through a call
        const ShownField* getter;
        // Where it lies in the component: for TEXT, the name it shows.
        uint32_t offset;
        uint32_t size;  // PLAIN: its bytes
        // Where its copy lies: PLAIN and REF, a byte from ComponentCopy's
        // fixedAt; TEXT and WRITTEN, an index among the copies of their kind.
        uint32_t kept;
    };
    // A name or a reference: where it lies, where its copy does.
    struct At {
        uint32_t offset, kept;
    };
    struct Probe {
        std::string key;  // the type's name as a key
        std::vector<Field> fields;
        std::vector<uint32_t> plains, texts, refs, written;  // indices into fields
        // The WRITTEN fields that lie outside the span (a choice inside it
        // changes the span's bytes when it changes).
        std::vector<uint32_t> unspanned;
        std::vector<At> textsAt, refsAt;
        // The stretch of the component from its first plain field to the end
        // of its last, compared in one go: what else lies between only makes
        // a component looked at closer, field by field.
        uint32_t spanFrom = 0, spanBytes = 0;
        uint32_t fixedBytes = 0;
    };
    // The trace's copy of what one component showed on the line before.
    struct ComponentCopy {
        const Component* component = nullptr;
        const ComponentType* type = nullptr;
        Probe* probe = nullptr;
        // Where in fixed_ its span's bytes lie, then each reference's and
        // whether its object is still there.
        uint32_t fixedAt = 0;
        std::vector<std::string> texts;
        std::string written;  // the other fields as RawBytes has them
        std::vector<uint32_t> writtenEnds;
    };
    // ... and of one object: its head, and the change counts of it and its
    // parents that head was read at.
    struct Seen {
        uint64_t serial = 0;
        bool read = false;  // its head was read once
        uint32_t changes = 0;
        std::vector<std::pair<const SceneObject*, uint32_t>> parents;
        Vec3 pose[3];
        Vec3 shake;
        bool active = false;
        std::string id, name, tag;
        std::vector<ComponentCopy> copies;
        std::vector<uint32_t> probed;  // the components with a type to compare by
        bool repeats = false;          // a type it carries more than once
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
    /// What `seen` needs to know of a new object's components.
    void setUp(const SceneObject& o, Seen& seen);
    /// Whether a component shows what `copy` kept.
    bool unchanged(const Component& c, const ComponentCopy& copy);
    /// A component found changed (or new): flags its changed fields, keeps
    /// what it has now, and tells whether any field changed.
    bool componentChanged(const Component& c, ComponentCopy& copy, bool fresh, uint8_t* flags);
    /// Room in fixed_ for the copies of a new object's components.
    void keepRoom(Seen& seen);
    /// Gives up the room of an object's copies, and the copies.
    void forget(Seen& seen);
    /// Closes the gaps forgotten copies left in fixed_, once they are most of it.
    void compactFixed();
    static bool chainStays(const SceneObject& o, const Seen& seen);
    uint8_t headChanges(const SceneObject& o, Seen& seen, bool fresh);
    /// The WRITTEN fields' values into raw_, their ends into writtenEnds_.
    void writeOthers(const Component& c, const Probe& probe);
    void writeChanges(const SceneObject& o, const Seen& seen, uint8_t headFlags, JsonText& text);
    /// Ends the entry left open for objects alike.
    void closeEntry(JsonText& text);
    /// A changed component's changed fields, as an object.
    void writeComponent(const Component& c, const Probe& probe, const uint8_t* flags, JsonText& text);

    std::unordered_map<const ComponentType*, Probe> probes_;
    std::vector<Seen> seen_;  // by serial, as the world orders its objects
    std::vector<uint64_t> removed_;
    // The copies' fixed bytes, in the order objects are visited, so a line
    // reads them front to back.
    std::vector<char> fixed_;
    std::size_t fixedLive_ = 0;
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
    std::vector<uint32_t> writtenEnds_;
    // The object being visited: its changes as bytes, while they are values
    // alone (the components' types, the fields' indices and values).
    RawBytes entry_;
    bool entryValues_ = false;
    // The entry last written, while it may still take objects alike: its
    // changes (values alone) as bytes, and whether "alike" has begun.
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
