#pragma once
// A shipped scene played in this process as a player plays it: the shipped
// prefabs and scenes, keys going down and up between frames, 200 frames a second.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/SceneObject.hpp"
#include "platform/input/Input.hpp"
#include "support/TestWorld.hpp"

namespace scenes_test {

class ShippedPlay {
public:
    static constexpr double DT = 0.005;

    /// Loads the shipped scene `scene`; fails the test when it does not load.
    /// `games`: a real games service (the shipped board) instead of the fake.
    explicit ShippedPlay(const std::string& scene, uint64_t seed = 1, platform::GamesService* games = nullptr);

    testing_support::TestWorld tw;
    platform::World& world() { return tw.world(); }

    void down(platform::Action k) { events_.push_back({k, platform::NO_KEY, true}); }
    void up(platform::Action k) { events_.push_back({k, platform::NO_KEY, false}); }
    /// A key of the keyboard (an SDL key code), through the default bindings.
    void downPhysical(platform::PhysKey k) { events_.push_back({platform::Action::Count, k, true}); }
    void upPhysical(platform::PhysKey k) { events_.push_back({platform::Action::Count, k, false}); }
    /// Down for one frame, then up.
    void tap(platform::Action k);
    void frames(int n);
    void seconds(double s) { frames(static_cast<int>(std::lround(s / DT))); }
    /// Plays until `done` holds (true) or `limit` seconds have passed (false).
    bool until(const std::function<bool()>& done, double limit);

    /// The craft in play, or nullptr.
    platform::SceneObject* craft();
    /// Plays until a craft flies (its entry or respawn hold is over).
    void untilFlying();
    /// Moves the craft in play to `at`, as if it had flown there.
    void placeCraft(platform::Vec3 at);
    /// Every object carrying a component of type T.
    template <class T>
    std::vector<platform::SceneObject*> carrying() {
        std::vector<platform::SceneObject*> out;
        for (platform::SceneObject* o : tw.world().objects())
            if (o->get<T>()) out.push_back(o);
        return out;
    }
    /// Clicks the first shown button bound to `call` ("Type.Op"), as a
    /// pointer would between frames; false when none is shown.
    bool click(const std::string& call);
    /// The first object tagged `tag`, or nullptr.
    platform::SceneObject* tagged(const std::string& tag);

private:
    struct Event {
        platform::Action key;
        platform::PhysKey physical;  // used when `key` is Count
        bool down;
    };
    std::vector<Event> events_;
};

}  // namespace scenes_test
