#pragma once
// Flies the craft the way a player would: it looks at the craft, the walls,
// enemies, shots and pick-ups near it, and acts only through the keys.
#include <string>
#include <vector>

#include "pilot/Planner.hpp"
#include "pilot/Sight.hpp"
#include "platform/core/ComponentType.hpp"
#include "platform/input/Input.hpp"

namespace pilot {

/// The tag of the pilot --autopilot puts in charge for the whole run.
inline constexpr const char* AUTOPILOT_TAG = "Autopilot";

class Pilot final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<Pilot>& t);

    /// Attract mode: any key or pointer of a real player loads this scene.
    /// Empty: the pilot flies until the app ends (--autopilot).
    std::string returnScene;

    Pilot();
    void frame() override;

private:
    void look(platform::SceneObject& craft, const Box& body);
    void steer(Steer s);
    void fireAndBomb(const Box& body);
    void tap(platform::Action a);

    Planner planner_;
    Sight sight_;
    Situation situation_;
    double lastPlan_ = -1.0;
    double lastShot_ = -1.0;
    double lastBomb_ = -1.0;
    float lastX_ = 0.f;
    double lastXAt_ = -1.0;
};

}  // namespace pilot
