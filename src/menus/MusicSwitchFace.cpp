/*
 * Copies the slider's state to a label and an icon every frame, so it needs no change call from
 * the switch.
 */
#include "menus/MusicSwitchFace.hpp"

namespace menus {

void MusicSwitchFace::describe(platform::TypeBuilder<MusicSwitchFace>& t) {
    using Self = MusicSwitchFace;
    t.setting(RS_FIELD(thisSwi))
        .setting(RS_FIELD(TEXT_State))
        .setting(RS_FIELD(icon))
        .setting(RS_FIELD(spr_On))
        .setting(RS_FIELD(spr_Off));
}

void MusicSwitchFace::frame() {
    const platform::Slider* s = thisSwi.get();
    if (!s) return;
    // Only the very top counts as on: with a maximum of 1, a value of 0.99 shows "MUSIC OFF".
    const bool on = s->value() >= s->maxValue;
    if (platform::TextLabel* label = TEXT_State.get()) {
        const char* text = on ? "MUSIC ON" : "MUSIC OFF";
        if (label->text != text) label->text = text;
    }
    if (platform::Image* image = icon.get()) image->sprite = on ? spr_On : spr_Off;
}

}  // namespace menus
