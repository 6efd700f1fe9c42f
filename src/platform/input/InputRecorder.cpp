/*
 * Collects input events in the order they come and turns them into text, one line an event after
 * an optional comment line.
 */
#include "platform/input/InputRecorder.hpp"

namespace platform {

void InputRecorder::addPointer(uint64_t frame, InputEvent::Kind kind, const std::string& objectId, float value) {
    if (objectId.empty()) {
        ++skipped_;
        return;
    }
    InputEvent e;
    e.frame = frame;
    e.kind = kind;
    e.target = objectId;
    e.value = value;
    events_.push_back(std::move(e));
}

std::string InputRecorder::text() const {
    std::string out;
    if (!header_.empty()) out += "# " + header_ + "\n";
    for (const InputEvent& e : events_) out += e.str() + "\n";
    return out;
}

}  // namespace platform
