/*
 * Rebinds one slot of one action and shows what it holds. Capture takes hold of the input, and
 * frame then polls for the captured key, hands it to the bindings and passes their message to the
 * options panel. The flag waiting_ marks this row as the holder of the capture, so whichever way
 * the wait ends, the capture must be released with it.
 */
#include "menus/BindingRow.hpp"

#include <algorithm>

#include "menus/OptionsMenu.hpp"
#include "platform/core/World.hpp"
#include "platform/input/KeyNames.hpp"
#include "platform/input/PlayerBindings.hpp"
#include "platform/widgets/TextLabel.hpp"

namespace menus {

void BindingRow::describe(platform::TypeBuilder<BindingRow>& t) {
    using Self = BindingRow;
    t.setting(RS_FIELD(action))
        .setting(RS_FIELD(slot))
        .setting(RS_FIELD(TEXT_Value))
        .setting(RS_FIELD(options))
        .op(RS_OP(Capture))
        .shows("waiting", &Self::waiting_);
}

void BindingRow::say(const std::string& text) {
    if (auto* o = options.get())
        if (auto* menu = o->get<OptionsMenu>()) menu->say(text);
}

void BindingRow::Capture() {
    // Rows and the name entry share one capture, so a press while it is held is ignored and the
    // holder keeps it.
    if (input().capturing()) return;
    waiting_ = true;
    input().capture();
    say(std::string("Press a ") + (slot == platform::PAD_SLOT ? "pad button" : "key") + " for " +
        std::string(platform::actionTitle(action)) + " (Escape cancels)");
}

void BindingRow::onDestroy() {
    // A panel closed mid-capture must not leave the keys captured.
    if (waiting_) input().endCapture();
}

void BindingRow::frame() {
    // Keeps the slot index within the bindings: a slot of -1 reads as 0.
    int s = std::clamp(slot, 0, platform::SLOTS - 1);
    if (waiting_) {
        if (auto k = input().captured()) {
            waiting_ = false;
            input().endCapture();
            // Escape is compared before binding, so it can't be bound through this row.
            static const platform::PhysKey escape = *platform::physKeyFromName("escape");
            if (*k == escape)
                say("Nothing changed");
            else
                say(services().bindings.bind(action, s, *k).message);
        }
    }
    auto* o = TEXT_Value.get();
    auto* label = o ? o->get<platform::TextLabel>() : nullptr;
    if (!label) return;
    platform::PhysKey bound = services().bindings.bindings().at(action, s);
    // A plugged-in pad's buttons as that pad prints them.
    bool padNamed = s == platform::PAD_SLOT && bound != platform::NO_KEY && input().pad != platform::PadKind::None;
    // An empty slot goes through physKeyTitle even with a pad plugged in, since padNamed needs a
    // bound button.
    label->text = waiting_   ? "..."
                  : padNamed ? platform::padButtonTitle(bound, input().pad)
                             : platform::physKeyTitle(bound);
}

}  // namespace menus
