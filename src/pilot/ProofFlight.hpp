#pragma once
// Watches the pilot fly one stage and writes how it went: cleared (and how
// long it took), or where the craft died. A stage editor runs this in a
// child process to prove that a saved stage can be played through.
#include <string>

#include "platform/core/ComponentType.hpp"

namespace pilot {

/// The template of the watcher --prove puts in.
inline constexpr const char* PROOF_PREFAB = "proof_flight";

class ProofFlight final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<ProofFlight>& t);

    /// Where the result goes, as one JSON object:
    /// {"cleared": true, "seconds": 101.9} or
    /// {"cleared": false, "diedAt": [x, y], "deaths": 4} or
    /// {"cleared": false, "timedOut": true, "reachedX": 80.5}.
    std::string resultFile;
    /// Game seconds the pilot gets before the stage counts as not cleared.
    float limitSeconds = 900.f;

    void start() override;
    void frame() override;

private:
    void finish(const std::string& result);
    double startedAt_ = 0.0;
    int lives_ = 0;
    int deaths_ = 0;
    platform::Vec3 last_{};
    bool done_ = false;
};

}  // namespace pilot
