#include "stage/PowerUpHud.hpp"

#include <algorithm>
#include <cstdio>

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "state/SharedState.hpp"

namespace stage {

namespace {

// NOTE: the switch-offs are found by the names they are scheduled under:
// the stage manager turns the three shot power-ups off together, the
// shield turns itself off.
constexpr const char* SHOTS_OFF[2] = {"AppManager", "TnOffSW"};
constexpr const char* SHIELD_OFF[2] = {"SW_Shield", "TnOfShld"};
constexpr std::size_t LINE_CHARS = 96;

}  // namespace

void PowerUpHud::describe(platform::TypeBuilder<PowerUpHud>& t) {
    using Self = PowerUpHud;
    t.setting(RS_FIELD(TEXT_PowerUps));
}

void PowerUpHud::start() {
    // Room for the longest line, so rewriting it each tenth allocates nothing.
    if (platform::TextLabel* label = TEXT_PowerUps.get()) label->text.reserve(LINE_CHARS);
}

void PowerUpHud::frame() {
    platform::TextLabel* label = TEXT_PowerUps.get();
    if (!label) return;
    using A = state::AppManagerState;
    const double now = time().clock();
    auto left = [&](const char* const(&off)[2]) {
        double due = world().scheduler().nextDue(off[0], off[1]);
        return due < 0.0 ? 0.0 : std::max(0.0, due - now);
    };
    const double shots = A::SW_Mfre || A::SW_Qfre || A::SW_MB ? left(SHOTS_OFF) : 0.0;
    const double shield = A::Shld_IsAct ? left(SHIELD_OFF) : 0.0;
    char line[LINE_CHARS] = "";
    std::size_t n = 0;
    auto add = [&](bool on, const char* name, double seconds) {
        if (!on || n >= sizeof line) return;
        int wrote = std::snprintf(line + n, sizeof line - n, "%s%s %.1fs", n ? "   " : "", name, seconds);
        if (wrote > 0) n = std::min(sizeof line - 1, n + static_cast<std::size_t>(wrote));
    };
    add(A::SW_Mfre, "MULTI FIRE", shots);
    add(A::SW_Qfre, "QUICK FIRE", shots);
    add(A::SW_MB, "MULTI BOMB", shots);
    add(A::Shld_IsAct, "SHIELD", shield);
    if (label->text != line) label->text.assign(line, n);
}

}  // namespace stage
