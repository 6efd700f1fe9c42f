/*
 * Pulses a button until its first press is recorded, and opens the store page one second after a
 * press. PLAY_COUNTER links the two: start pulses only while it is 0, and buttonPress sets it to
 * 1.
 */
#include "menus/RateButton.hpp"

#include "platform/core/World.hpp"
#include "platform/services/AppConfig.hpp"
#include "platform/services/System.hpp"
#include "platform/settings/Prefs.hpp"
#include "platform/tweens/Tweens.hpp"
#include "state/PrefKeys.hpp"

namespace menus {

void RateButton::describe(platform::TypeBuilder<RateButton>& t) {
    using Self = RateButton;
    t.setting(RS_FIELD(Audio_Button)).setting(RS_FIELD(TEXT_Message)).op(RS_OP(buttonPress)).op(RS_OP(Ratnow));
}

// Decided once: a press does not stop a pulse already running.
void RateButton::start() {
    if (services().prefs.get(state::PLAY_COUNTER) != 0) return;
    tweens().scaleBy(
        object(),
        {.x = 1.03f, .y = 1.03f, .time = 0.7f, .ease = platform::Ease::Linear, .loop = platform::Loop::PingPong});
}

void RateButton::buttonPress() {
    // Stored at the press, before the page is tried, so the pulse stays off at later starts even
    // if no browser opens.
    services().prefs.set(state::PLAY_COUNTER, 1);
    schedule(&RateButton::Ratnow, 1.f);
    world().spawnInPlace(Audio_Button);
}

// The address comes from configuration only, never from scene data.
void RateButton::Ratnow() {
    const std::string url = services().config.storePageUrl();
    // If opening fails, the label spells out the address for the player to use elsewhere.
    if (services().system.openUrl(url)) return;
    if (platform::TextLabel* label = TEXT_Message.get()) label->text = "No web browser here. The store page: " + url;
}

}  // namespace menus
