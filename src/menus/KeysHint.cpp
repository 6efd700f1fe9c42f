/*
 * Builds the key and pad hint lines from the current bindings and writes them into two labels.
 * Each frame compares the bindings' change count and the pad kind with those last written, and
 * rebuilds both lines only when one differs.
 */
#include "menus/KeysHint.hpp"

#include <cctype>

#include "platform/core/World.hpp"
#include "platform/input/KeyNames.hpp"
#include "platform/input/PlayerBindings.hpp"
#include "platform/widgets/TextLabel.hpp"

namespace menus {

void KeysHint::describe(platform::TypeBuilder<KeysHint>& t) {
    using Self = KeysHint;
    t.setting(RS_FIELD(lead))
        .setting(RS_FIELD(actions))
        .setting(RS_FIELD(captions))
        .setting(RS_FIELD(padLead))
        .setting(RS_FIELD(separator))
        .setting(RS_FIELD(TEXT_Keys))
        .setting(RS_FIELD(TEXT_Pad));
}

std::string KeysHint::line(bool pad) const {
    const platform::Bindings& bound = services().bindings.bindings();
    std::string out = pad ? padLead : lead;
    if (pad && !out.empty()) out += ":";
    for (std::size_t i = 0; i < actions.size(); ++i) {
        std::string keys =
            pad ? platform::boundPadTitle(bound, actions[i], input().pad) : platform::boundKeysTitle(bound, actions[i]);
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which bytes past ASCII can be.
        for (char& ch : keys) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        std::string caption = i < captions.size() ? captions[i] : std::string(platform::actionName(actions[i]));
        // The pad lead is set off by two spaces, later entries by the separator: "PAD:  A fire  -
        // B bomb". With an empty lead, the first entry starts the line.
        if (!out.empty()) out += pad && i == 0 ? "  " : separator;
        out += keys + " " + caption;
    }
    return out;
}

void KeysHint::frame() {
    uint32_t changes = services().bindings.changes();
    // Without written_, a change count of 0 and no pad would match the initial values and the
    // labels would never get their first text.
    if (written_ && changes == changesSeen_ && input().pad == padSeen_) return;
    written_ = true;
    changesSeen_ = changes;
    padSeen_ = input().pad;
    auto write = [](platform::ObjectRef& ref, const std::string& text) {
        if (auto* o = ref.get())
            if (auto* label = o->get<platform::TextLabel>()) label->text = text;
    };
    write(TEXT_Keys, line(false));
    write(TEXT_Pad, padSeen_ == platform::PadKind::None ? std::string() : line(true));
}

}  // namespace menus
