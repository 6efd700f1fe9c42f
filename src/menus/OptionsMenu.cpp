/*
 * Carries out the options panel's own buttons and owns the message line that the binding rows also
 * write to through say. Each button clicks first, then acts.
 */
#include "menus/OptionsMenu.hpp"

#include "platform/core/Services.hpp"
#include "platform/core/World.hpp"
#include "platform/input/PlayerBindings.hpp"
#include "platform/settings/Prefs.hpp"
#include "platform/widgets/TextLabel.hpp"
#include "state/PrefKeys.hpp"

namespace menus {

void OptionsMenu::describe(platform::TypeBuilder<OptionsMenu>& t) {
    using Self = OptionsMenu;
    t.setting(RS_FIELD(TEXT_Message))
        .setting(RS_FIELD(SFX_PressedButton))
        .op(RS_OP(ResetKeys))
        .op(RS_OP(ShowFlightCard))
        .op(RS_OP(Close));
}

// Without a label the message is dropped, so callers need not check for one.
void OptionsMenu::say(const std::string& text) {
    if (auto* o = TEXT_Message.get())
        if (auto* label = o->get<platform::TextLabel>()) label->text = text;
}

void OptionsMenu::ResetKeys() {
    world().spawnInPlace(SFX_PressedButton);
    services().bindings.resetBindings();
    say("Every key is back to its default");
}

void OptionsMenu::ShowFlightCard() {
    world().spawnInPlace(SFX_PressedButton);
    // Clearing the seen mark only changes the stored value; nothing is shown here.
    services().prefs.set(state::FLIGHT_CARD_SEEN, 0);
    say("The first-flight card shows when stage 1 next starts");
}

void OptionsMenu::Close() {
    world().spawnInPlace(SFX_PressedButton);
    // Removes the whole panel; a row still waiting for a key releases the capture in its
    // onDestroy.
    world().remove(object());
}

}  // namespace menus
