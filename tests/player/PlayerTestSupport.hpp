#pragma once
// Small helpers shared by the player tests: a world with the player fixtures,
// frames with key events, and what a contact spawned.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "support/TestWorld.hpp"

namespace player_test {

using platform::Action;
using platform::SceneObject;

/// A key event fed into one frame: down (true) or up (false).
struct KeyEvent {
    Action key;
    bool down;
};
inline KeyEvent down(Action k) { return {k, true}; }
inline KeyEvent up(Action k) { return {k, false}; }

class PlayerWorld : public testing_support::TestWorld {
public:
    PlayerWorld() : TestWorld({testing_support::fixture("player")}) {}

    /// One 0.01 s frame with these key events.
    void frame(std::initializer_list<KeyEvent> keys = {}) { frame(std::vector<KeyEvent>(keys)); }
    void frame(const std::vector<KeyEvent>& keys) {
        world().input().beginFrame();
        for (const KeyEvent& k : keys) k.down ? world().input().keyDown(k.key) : world().input().keyUp(k.key);
        world().runFrame(testing_support::FRAME);
    }

    /// A camera and one prefab instance at `at`, started by one frame.
    SceneObject& startWith(const std::string& prefab, platform::Vec3 at = {}) {
        loadJson(R"({"objects": [
            {"id": "cam", "tag": "MainCamera", "position": [0, 0, -27], "components": [{"type": "Camera"}]},
            {"id": "it", "prefab": ")" +
                 prefab + R"(", "position": [)" + std::to_string(at.x) + "," + std::to_string(at.y) + "," +
                 std::to_string(at.z) + R"(]}]})");
        frame();
        return *world().findByFileId("it");
    }

    /// A plain object with a tag, as the other side of a contact.
    SceneObject& thing(const std::string& tag, platform::Vec3 at) {
        SceneObject& o = world().create(tag);
        o.setTag(tag);
        o.setPosition(at);
        return o;
    }

    /// Marks the newest object so far; spawnedSince() lists what came after it.
    uint64_t mark() {
        uint64_t m = 0;
        for (SceneObject* o : world().objects()) m = std::max(m, o->serial());
        return m;
    }
    std::vector<SceneObject*> spawnedSince(uint64_t m) {
        std::vector<SceneObject*> out;
        for (SceneObject* o : world().objects())
            if (o->serial() > m && !o->parent()) out.push_back(o);
        return out;
    }
    /// Names of the objects created after the mark, in creation order.
    std::vector<std::string> namesSince(uint64_t m) {
        std::vector<std::string> out;
        for (SceneObject* o : spawnedSince(m)) out.push_back(o->name());
        return out;
    }
    /// Live objects with this name.
    int count(const std::string& name) {
        int n = 0;
        for (SceneObject* o : world().objects()) n += o->name() == name && !o->removed();
        return n;
    }
};

}  // namespace player_test
