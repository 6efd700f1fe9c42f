#pragma once
// What the pilot sees: the outlines of tagged objects near the craft, and how
// fast each moves, judged from where it was at the last look.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "pilot/Planner.hpp"

namespace platform {
class SceneObject;
class World;
}  // namespace platform

namespace pilot {

/// The outline of an object and its children's colliders, in world units;
/// nothing when none of them has an enabled collider.
std::optional<Box> outlineOf(const platform::SceneObject& o);

class Sight {
public:
    Sight();
    /// Adds every active object tagged `tag` whose outline reaches into
    /// [fromX, toX] to `out`.
    void look(platform::World& world, std::string_view tag, float fromX, float toX, double now, std::vector<Seen>& out);
    /// The outlines of every object tagged `tag` at its last look, near or
    /// not (those without one left out): what a look in the same frame finds.
    const std::vector<Box>& outlines(std::string_view tag) const;
    /// Forgets objects not seen since the last call.
    void endLook();

private:
    struct Track {
        uint64_t serial;
        float x, y;
        double when;
        float vx, vy;
        bool seen;
    };
    struct Outlines {
        std::string_view tag;
        std::vector<Box> boxes;
    };
    // By serial; the lists keep their room between looks, so a look allocates nothing.
    std::vector<Track> tracks_;
    std::vector<platform::SceneObject*> found_;
    std::vector<Outlines> outlines_;  // one for each tag looked at
};

}  // namespace pilot
