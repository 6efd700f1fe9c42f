#pragma once
// Input read from a file, one event a line: `FRAME EVENT TARGET`.
//   12 down space      key events: down/up with any key by name (KeyNames.hpp:
//   14 up return       "q", "up", "return", "keypad_enter", "pad:a", "pad:dpup")
//   40 press #climb    pointer events on the widget of the object with that id:
//   55 release #climb  press, release, click; cancel lets go without a click
//                      (the pointer left the button first)
//   70 slide #music 1  the player set an interactive slider to a value
//   80 focus lost      the window lost the focus: keys up, the stage pauses
//   90 focus kept      the same under --no-focus-pause: keys up only
// '#' outside a target starts a comment. The same format is recorded by --record.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/core/LoadError.hpp"
#include "platform/input/Input.hpp"

namespace platform {

class World;

struct InputEvent {
    enum class Kind : uint8_t { Down, Up, Press, Release, Click, Cancel, Slide, FocusLost, FocusKept };
    uint64_t frame = 0;
    Kind kind = Kind::Down;
    PhysKey key = NO_KEY;
    std::string target;  ///< object id without '#', for pointer events
    float value = 0.f;   ///< a slider's new value
    int line = 0;        ///< where it was read, for messages (0: not read from a file)

    /// The line this event is written as.
    std::string str() const;
};

class ScriptedInput {
public:
    /// Largest script read: over a million recorded events, hours of play.
    static constexpr std::size_t MAX_BYTES = 16u << 20;
    /// Bad lines told one by one; the rest are counted in a last "and N more".
    static constexpr std::size_t SHOWN_ERRORS = 20;
    ScriptedInput() = default;
    /// Events already read (a replay's), in frame order; `source` names them in warnings.
    ScriptedInput(std::vector<InputEvent> events, std::string source)
        : events_(std::move(events)), file_(std::move(source)) {}
    /// Parses the whole text; each bad line is an error with its line number.
    static ScriptedInput parse(const std::string& text, const std::string& file, LoadErrors& errors);
    /// Feeds the events of `frame` into the world's input and widgets. A
    /// pointer event on an id the scene does not have is skipped with a
    /// warning naming its line, once per id.
    void apply(uint64_t frame, World& world);
    const std::vector<InputEvent>& events() const { return events_; }

private:
    std::vector<InputEvent> events_;
    std::size_t next_ = 0;
    std::string file_;
    std::set<std::string> missing_;  // ids already warned about
};

/// Presses, releases or clicks the Button on the object with scene id `id`,
/// or sets its interactive Slider to `value`; false when there is no such widget.
bool pointerOnWidget(World& world, const std::string& id, InputEvent::Kind kind, float value = 0.f);

}  // namespace platform
