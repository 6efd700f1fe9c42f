#pragma once
// A hint line that names the keys as they are bound now: each action of
// `actions` is written as its keys and its caption ("W/UP climb"), and a
// second line names the plugged-in pad's buttons as that pad prints them.
// Rewritten whenever a binding changes or another kind of pad comes in.
#include <string>
#include <vector>

#include "platform/core/ComponentType.hpp"
#include "platform/input/Action.hpp"
#include "platform/input/Input.hpp"

namespace menus {

class KeysHint final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<KeysHint>& t);

    /// Written before the actions on the keys line ("ARROWS + ENTER menus"); may be empty.
    std::string lead;
    std::vector<platform::Action> actions;
    /// What each action does, in the order of `actions`; missing ones read as the action's name.
    std::vector<std::string> captions;
    /// Written before the pad's buttons ("PAD").
    std::string padLead = "PAD";
    /// Between two entries of a line.
    std::string separator = "  -  ";
    /// The label of the keys line, and that of the pad line (empty while no pad is plugged in).
    platform::ObjectRef TEXT_Keys;
    platform::ObjectRef TEXT_Pad;

    void frame() override;

private:
    std::string line(bool pad) const;
    uint32_t changesSeen_ = 0;
    platform::PadKind padSeen_ = platform::PadKind::None;
    bool written_ = false;
};

}  // namespace menus
