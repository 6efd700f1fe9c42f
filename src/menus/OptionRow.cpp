/*
 * Steps one player setting within its bounds and shows its current value. The row keeps no copy:
 * presses write to the settings, and frame reads the label's text back from there.
 */
#include "menus/OptionRow.hpp"

#include <algorithm>

#include "platform/core/World.hpp"
#include "platform/settings/PlayerSettings.hpp"
#include "platform/widgets/TextLabel.hpp"

namespace menus {

using platform::PlayerSettings;

void OptionRow::describe(platform::TypeBuilder<OptionRow>& t) {
    using Self = OptionRow;
    t.setting(RS_FIELD(choice))
        .setting(RS_FIELD(step))
        .setting(RS_FIELD(names))
        .setting(RS_FIELD(TEXT_Value))
        .setting(RS_FIELD(SFX_PressedButton))
        .op(RS_OP(Next))
        .op(RS_OP(More))
        .op(RS_OP(Less));
}

void OptionRow::frame() {
    // Shown from the settings each frame: F11 or another row may change them too.
    auto* o = TEXT_Value.get();
    auto* label = o ? o->get<platform::TextLabel>() : nullptr;
    if (!label) return;
    int v = services().settings.value(choice);
    // Names count from the minimum: with a minimum of 1, value 2 reads names[1]. A value past the
    // list shows as a number.
    auto i = static_cast<std::size_t>(v - PlayerSettings::minimum(choice));
    label->text = i < names.size() ? names[i] : std::to_string(v);
}

void OptionRow::change(int by, bool wrap) {
    world().spawnInPlace(SFX_PressedButton);
    auto& settings = services().settings;
    int lo = PlayerSettings::minimum(choice), hi = PlayerSettings::maximum(choice);
    int v = settings.value(choice);
    int next = v + by;
    // Wraps only from the exact top. With bounds 0 to 100 and step 30, Next goes from 90 to 100 by
    // the clamp, and the following press to 0.
    if (wrap && v == hi) next = lo;
    settings.set(choice, std::clamp(next, lo, hi));
}

// A step of 0 or less counts as 1, so a press always has a direction.
void OptionRow::Next() { change(std::max(1, step), true); }
void OptionRow::More() { change(std::max(1, step), false); }
void OptionRow::Less() { change(-std::max(1, step), false); }

}  // namespace menus
