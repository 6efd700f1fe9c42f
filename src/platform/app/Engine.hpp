#pragma once
// A world with every engine part it runs: keys and menus, physics, tweens,
// scene and prefab files. The app, the tests, the benchmarks and the fuzz
// targets each build their world through one of these.
#include <optional>

#include "platform/core/FrameSystems.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/MenuFocus.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/scene/SceneFiles.hpp"
#include "platform/tweens/Tweens.hpp"

namespace platform {

class Engine final : private FrameSystems {
public:
    Engine(Services& services, const ComponentRegistry& registry, const Assets& assets);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    World& world() { return world_; }
    const World& world() const { return world_; }

private:
    void inputStep() override;
    void physicsStep(float seconds) override;
    void interpolate(float alpha) override;
    void advanceTweens(float gameSeconds) override;
    Input& input() override { return input_; }
    MenuFocus& focus() override { return focus_; }
    bool touchButtonsShown() const override { return input_.showTouchButtons(); }
    const SceneObject* focusedWidget() const override { return focus_.focused(); }
    Physics& physics() override { return *physics_; }
    Tweens& tweens() override { return tweens_; }

    // Physics is made once the world exists; the scene files only keep the
    // world until they are asked for a scene. The world is the last member,
    // so it goes first: its objects leave a physics world and a menu focus
    // that still exist.
    Input input_;
    MenuFocus focus_;
    Tweens tweens_;
    std::optional<Physics> physics_;
    SceneFiles scenes_;
    World world_;
};

}  // namespace platform
