#pragma once
// Timed changes of an object's own transform or transparency, on game time.
// A tween reads its start value when its delay ends and writes absolute values
// each frame; tweens belong to their object and vanish with it.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/core/ObjectRef.hpp"

namespace platform {

class SceneObject;
class Random;

enum class Ease : uint8_t { Linear, OutQuad };
enum class Loop : uint8_t { None, Restart, PingPong };

/// Per-axis amounts (unnamed axes keep their value) and timing. Facility
/// defaults: time 1 s, delay 0, ease-out quadratic, no loop.
struct TweenArgs {
    std::optional<float> x{}, y{}, z{};
    float time = 1.f;
    float delay = 0.f;
    Ease ease = Ease::OutQuad;
    Loop loop = Loop::None;
};

class Tweens {
public:
    explicit Tweens(Random& random);
    ~Tweens();

    /// Moves by offsets (world units) from the position at the end of the delay.
    void moveBy(SceneObject& o, const TweenArgs& a);
    /// Moves to the named axes of a target position (world units).
    void moveTo(SceneObject& o, const TweenArgs& a);
    /// Turns to angles in degrees about the named axes.
    void rotateTo(SceneObject& o, const TweenArgs& a);
    /// Turns by amounts counted in whole turns (1 is 360 degrees).
    void rotateBy(SceneObject& o, const TweenArgs& a);
    /// Multiplies the scale on each named axis.
    void scaleBy(SceneObject& o, const TweenArgs& a);
    /// Sets the scale on each named axis.
    void scaleTo(SceneObject& o, const TweenArgs& a);
    /// Changes the alpha of the object's sprite view, text mesh, text label or image.
    void fadeTo(SceneObject& o, float alpha, const TweenArgs& a);
    /// Shakes the object where it is drawn (SceneObject::shakeOffset) by a
    /// random amount within ± the named sizes, shrinking to 0. The position
    /// itself is never written, so moves and follows compose with a shake.
    /// Nothing while `reduceMotion` is set.
    void shake(SceneObject& o, const TweenArgs& a);
    /// The player's comfort setting: no shakes (camera or other).
    bool reduceMotion = false;
    /// Ends every tween of the object at once, where it stands.
    void stop(SceneObject& o);

    /// Engine: advances every tween by `dt` game seconds.
    void advance(float dt);
    /// Number of live tweens (tests, benchmarks).
    std::size_t count() const;

    /// A tween as the dump shows it.
    struct Running {
        ObjectRef object;
        const char* kind;  ///< "moveBy", "moveTo", ... as the calls above
        /// The value it goes to (alpha in x for fadeTo; sizes for shake);
        /// known from the start for the "to" kinds, else once the delay ended.
        std::optional<Vec3> to;
        float time, elapsed, delay;
        Ease ease;
        Loop loop;
    };
    /// Live tweens in the order started.
    std::vector<Running> running() const;
    /// The same into `out`, whose room is kept from call to call.
    void running(std::vector<Running>& out) const;
    /// Moves whenever a tween starts, begins after its delay, or ends:
    /// running() can only differ in `elapsed` where it did not move (or
    /// where an object went).
    uint64_t changes() const;
    /// Shakes started on the main camera (the object tagged "MainCamera"), so far.
    std::size_t cameraShakes() const;

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace platform
