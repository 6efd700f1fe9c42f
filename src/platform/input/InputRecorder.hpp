#pragma once
// Writes the played run in the scripted-input format, so `--input`
// replays it (with the same seed and --fixed-dt, exactly).
#include <filesystem>
#include <string>
#include <vector>

#include "platform/input/ScriptedInput.hpp"

namespace platform {

class InputRecorder {
public:
    /// `header` becomes the first comment line (how the run was started).
    explicit InputRecorder(std::string header = {}) : header_(std::move(header)) {}

    void add(InputEvent e) { events_.push_back(std::move(e)); }
    /// A pointer event on the widget of `objectId` (`value`: a slider's new
    /// value); objects without a scene
    /// id cannot be replayed, so they are left out (and counted).
    void addPointer(uint64_t frame, InputEvent::Kind kind, const std::string& objectId, float value = 0.f);
    const std::vector<InputEvent>& events() const { return events_; }
    std::size_t skipped() const { return skipped_; }

    std::string text() const;

private:
    std::string header_;
    std::vector<InputEvent> events_;
    std::size_t skipped_ = 0;
};

}  // namespace platform
