#pragma once
// --trace: one line of JSON every N frames, together a run's whole trajectory.
// The first line is a whole dump; each later line carries what changed since
// the line before it (see DUMP.md), so a trace stays cheap every frame.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/app/Dump.hpp"
#include "platform/core/DumpWriter.hpp"

namespace platform {

class World;
class Log;

class Trace {
public:
    /// Appends the next line (ending in '\n') to `out`.
    void line(World& world, const nlohmann::json& shared, const Log& log, std::string& out);

private:
    // What the last line knew of an object: the bytes of its entry's head and
    // of each component, and each component's text (reused while unchanged).
    struct Part {
        std::string bytes, text;
    };
    struct Seen {
        std::string head;
        std::vector<Part> components;
        uint64_t line = 0;
    };
    bool changed(const SceneObject& o, Seen& seen, bool fresh);
    void writeObject(const SceneObject& o, Seen& seen, DumpWriter& out);

    std::unordered_map<uint64_t, Seen> objects_;  // by serial
    std::vector<bool> componentChanged_;
    DumpFrom from_;
    uint64_t lines_ = 0;
    uint64_t lastFrame_ = 0;
    RawBytes raw_;
};

}  // namespace platform
