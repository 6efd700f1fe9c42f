#pragma once
// The Box2D world behind Body and Collider components.
#include <memory>

namespace platform {

class World;
class Body;
class Collider;

class Physics {
public:
    static constexpr float GRAVITY_Y = -9.81f;
    /// Contacts alive at once; a pair found past that meets nothing (and says so once).
    static constexpr int MAX_CONTACTS = 20000;

    explicit Physics(World& world);
    ~Physics();

    /// Engine: one fixed step of `seconds`: pushes transforms changed by code,
    /// steps Box2D, copies dynamic poses back, collects contact begins. As in
    /// Box2D, a pair is found from the poses a step starts with, so an overlap
    /// a step makes is reported by the step after it.
    void step(float seconds);
    /// Engine: delivers the last step's contact begins to both objects
    /// (trigger entry if either side is a trigger, else collision entry).
    void deliverContacts();
    /// Engine: shows interpolating bodies `alpha` (0..1) of the way between
    /// their last two step poses.
    void interpolate(float alpha);

    void add(Body& b);
    void remove(Body& b);
    void add(Collider& c);
    void remove(Collider& c);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
