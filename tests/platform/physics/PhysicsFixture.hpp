#pragma once
// Small worlds for the physics tests: one JSON scene, frames of one physics
// step each, and components that drive bodies and record contacts.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/physics/Body.hpp"
#include "platform/physics/Collider.hpp"
#include "support/TestWorld.hpp"

namespace physics_test {

using platform::Body;
using platform::SceneObject;
using platform::Vec2;

inline constexpr double STEP = 0.02;

/// Sets the body's velocity before every physics step, as the craft does.
class SteadyFlight : public platform::Component {
public:
    Vec2 velocity{2.f, 0.f};
    int steps = 0;
    void physicsStep() override {
        object().get<Body>()->setVelocity(velocity);
        ++steps;
    }
};

/// Writes down every contact entry with the other object's file id.
class Recorder : public platform::Component {
public:
    std::vector<std::string> triggers, collisions;
    int withRemoved = 0;  // entries delivered while either side was removed
    void triggerEnter(SceneObject& other) override { note(triggers, other); }
    void collisionEnter(SceneObject& other) override { note(collisions, other); }

private:
    void note(std::vector<std::string>& list, SceneObject& other) {
        if (object().removed() || other.removed()) ++withRemoved;
        list.push_back(other.fileId());
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    testing_support::TestWorld tw;

    /// Loads `objects` (the inside of an "objects" list).
    void scene(const std::string& objects) { tw.loadJson(R"({"objects": [)" + objects + "]}"); }
    SceneObject& obj(const std::string& id) {
        SceneObject* o = tw->findByFileId(id);
        if (!o) throw std::runtime_error("no object " + id);
        return *o;
    }
    Body& body(const std::string& id) { return *obj(id).get<Body>(); }
    template <class T>
    T& attach(const std::string& id) {
        return obj(id).add<T>();
    }
    void steps(int n) { tw.run(n, STEP); }
};

}  // namespace physics_test
