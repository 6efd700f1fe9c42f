#pragma once
// Reads a trace back the way DUMP.md tells a reader to: each line applied to
// what the lines before it gave, so after any line the reader holds the dump
// of that line's frame.
#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace testing_support {

class TraceReader {
public:
    /// Applies one line (without its newline).
    void apply(const std::string& line);
    /// The dump of the last frame applied.
    nlohmann::json dump() const;
    uint64_t frame() const { return frame_; }

private:
    // Puts a changed entry's keys and fields into the object's.
    static void change(nlohmann::json& object, const nlohmann::json& entry);
    nlohmann::json top_;
    std::map<uint64_t, nlohmann::json> objects_;  // by serial: the dump's order
    uint64_t frame_ = 0;
};

}  // namespace testing_support
