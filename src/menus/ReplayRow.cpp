/*
 * Fills one label from the system service's list of kept runs and starts that run's replay on a
 * press. Both frame and Watch fetch the list anew and pick by index, so a press acts on the list
 * as it stands then, even if it changed since the last draw.
 */
#include "menus/ReplayRow.hpp"

#include <cmath>
#include <ctime>

#include <fmt/format.h>

#include "platform/core/World.hpp"
#include "platform/services/System.hpp"
#include "platform/widgets/TextLabel.hpp"

namespace menus {

void ReplayRow::describe(platform::TypeBuilder<ReplayRow>& t) {
    using Self = ReplayRow;
    t.setting(RS_FIELD(index)).setting(RS_FIELD(TEXT_Run)).setting(RS_FIELD(SFX_PressedButton)).op(RS_OP(Watch));
}

void ReplayRow::frame() {
    auto* o = TEXT_Run.get();
    auto* label = o ? o->get<platform::TextLabel>() : nullptr;
    if (!label) return;
    std::vector<platform::KeptRun> runs = services().system.keptRuns();
    // A negative index becomes a huge unsigned value, so the range check below turns it away too.
    auto i = static_cast<std::size_t>(index);
    if (i >= runs.size()) {
        label->text = index == 0 ? "No runs yet: every run you fly is kept here" : "";
        return;
    }
    const platform::KeptRun& r = runs[i];
    std::time_t when = static_cast<std::time_t>(r.startedAt);
    std::tm local{};
    localtime_r(&when, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M", &local);
    // Rounded to whole seconds before the split, so 119.6 becomes 120 and shows as 2:00, not 1:60.
    int seconds = static_cast<int>(std::lround(r.seconds));
    label->text = fmt::format("{}   {}   {:06}   stage {}   {}:{:02}{}", date, r.player, r.score, r.stages,
                              seconds / 60, seconds % 60, r.complete ? "" : "   (cut short)");
}

void ReplayRow::Watch() {
    std::vector<platform::KeptRun> runs = services().system.keptRuns();
    auto i = static_cast<std::size_t>(index);
    if (i >= runs.size()) return;
    world().spawnInPlace(SFX_PressedButton);
    services().system.watchReplay(runs[i].file);
}

}  // namespace menus
