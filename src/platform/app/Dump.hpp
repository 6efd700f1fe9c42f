#pragma once
// The state dump (--dump) and the pieces a trace line (--trace) is made of.
// The format is described in DUMP.md, next to this file.
#include <cstddef>
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class World;
class Log;
class SceneObject;
class DumpWriter;

inline constexpr int DUMP_VERSION = 2;

/// Where the lists that only grow start: a trace line writes only the entries
/// made since the line before it; a dump writes them all.
struct DumpFrom {
    std::size_t scenes = 0, log = 0, services = 0, sounds = 0, errors = 0;
};

/// Every top-level key except "objects", written into the object `out` has open.
/// `shared` is the game's shared fields as JSON text.
void writeDumpTop(World& world, const std::string& shared, const Log& log, const DumpFrom& from, DumpWriter& out);
/// One entry of "objects".
void writeDumpObject(const SceneObject& o, DumpWriter& out);
/// The keys of an entry up to "state", in the object `out` has open.
void writeDumpObjectHead(const SceneObject& o, DumpWriter& out);
/// The value of "state": `entry(i)` writes component i of the object; a type
/// the object carries more than once becomes a list, in component order.
void writeDumpState(const SceneObject& o, DumpWriter& out, const std::function<void(std::size_t)>& entry);
/// Where the lists stand now: what the next trace line starts from.
DumpFrom dumpEnd(World& world, const Log& log);

/// The whole dump as compact JSON text.
std::string dumpText(World& world, const nlohmann::json& shared, const Log& log);
/// The whole dump, parsed (tests read it this way).
nlohmann::json dumpState(World& world, const nlohmann::json& shared, const Log& log);

}  // namespace platform
