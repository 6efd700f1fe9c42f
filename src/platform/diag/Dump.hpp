#pragma once
// The state dump (--dump) and the pieces a trace line (--trace) is made of.
// The format is described in DUMP.md, next to this file.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/tweens/Tweens.hpp"

namespace platform {

class World;
class Log;
class SceneObject;
class DumpWriter;

inline constexpr int DUMP_VERSION = 2;

/// Writes the game's shared fields as one JSON object; empty: no shared fields.
using SharedWriter = std::function<void(DumpWriter&)>;

/// What a dump is made of.
struct DumpSource {
    World& world;
    const SharedWriter& shared;
    const Log& log;
};

/// A top-level key of the dump other than "objects".
struct DumpKey {
    const char* name;
    /// Writes the value; a list that only grows writes its entries from `from` on.
    void (*write)(const DumpSource& src, std::size_t from, DumpWriter& out);
    /// For a list that only grows: its entries so far (a trace writes just the
    /// new ones); nullptr for every other key.
    std::size_t (*count)(const DumpSource& src) = nullptr;
    /// A count that moves whenever the value may have changed, but for an
    /// object going (a trace then looks again); nullptr: none kept.
    uint64_t (*changes)(const DumpSource& src) = nullptr;
};
/// The keys in the order a dump writes them.
std::span<const DumpKey> dumpKeys();

/// The running tweens (from Tweens::running()) as "tweens" shows them.
void writeTweens(const std::vector<Tweens::Running>& running, DumpWriter& out);
/// Whether "tweens" writes the entry (its object is still there).
bool shownTween(const Tweens::Running& t);

/// One entry of "objects".
void writeDumpObject(const SceneObject& o, DumpWriter& out);
/// The keys of an entry up to "state", in the object `out` has open.
void writeDumpObjectHead(const SceneObject& o, DumpWriter& out);
/// The value of "state": `entry(i)` writes component i of the object; a type
/// the object carries more than once becomes a list, in component order.
void writeDumpState(const SceneObject& o, DumpWriter& out, const std::function<void(std::size_t)>& entry);

/// The whole dump as compact JSON text.
std::string dumpText(World& world, const SharedWriter& shared, const Log& log);
/// The whole dump, parsed (tests read it this way).
nlohmann::json dumpState(World& world, const SharedWriter& shared, const Log& log);

}  // namespace platform
