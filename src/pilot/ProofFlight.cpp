/*
 * Watches a flight, writes one JSON line on how it ended and quits the app. Each frame notes the
 * craft's position and compares the shared life count with the one seen before. The flight ends
 * when the lives run out, the next stage is asked for or the time limit passes; finish then sets
 * done_, so later frames do nothing.
 */
#include "pilot/ProofFlight.hpp"

#include <cstdio>

#include <fmt/format.h>

#include "platform/core/Files.hpp"
#include "platform/core/FrameClock.hpp"
#include "platform/core/Services.hpp"
#include "platform/core/World.hpp"
#include "platform/services/System.hpp"
#include "state/SharedState.hpp"
#include "state/Tags.hpp"

namespace pilot {

void ProofFlight::describe(platform::TypeBuilder<ProofFlight>& t) {
    using Self = ProofFlight;
    t.setting(RS_FIELD(resultFile)).setting(RS_FIELD(limitSeconds));
}

void ProofFlight::start() {
    startedAt_ = time().clock();
    lives_ = state::AppManagerState::STA_lfeCnt;
}

void ProofFlight::frame() {
    if (done_) return;
    using A = state::AppManagerState;
    // The craft is gone once it has died: where it was last seen is where.
    if (auto* craft = world().findWithTag(state::tags::PLAYER)) last_ = craft->position();
    if (A::STA_lfeCnt < lives_) {
        ++deaths_;
        if (A::STA_lfeCnt == 0) {
            finish(fmt::format(R"({{"cleared": false, "diedAt": [{:.1f}, {:.1f}], "deaths": {}}})", last_.x, last_.y,
                               deaths_));
            return;
        }
    }
    // Rises are taken over too: after 2 lives become 3, a fall back to 2 still counts as a death.
    lives_ = A::STA_lfeCnt;
    // A clear asks for the next stage; nothing else does while lives are left.
    bool nextAsked = !world().scenes().readyScenes().empty() || world().scenesLoaded().size() > 1;
    // The clear is tested before the limit, so one in the frame where time runs out still counts.
    double seconds = time().clock() - startedAt_;
    if (nextAsked && lives_ > 0)
        finish(fmt::format(R"({{"cleared": true, "seconds": {:.2f}, "deaths": {}}})", seconds, deaths_));
    else if (seconds > limitSeconds)
        finish(fmt::format(R"({{"cleared": false, "timedOut": true, "reachedX": {:.1f}}})", last_.x));
}

void ProofFlight::finish(const std::string& result) {
    done_ = true;
    std::string why;
    if (!platform::writeFileAtomically(resultFile, result + "\n", why))
        std::fprintf(stderr, "%s: cannot be written: %s\n", resultFile.c_str(), why.c_str());
    services().system.quit();
}

}  // namespace pilot
