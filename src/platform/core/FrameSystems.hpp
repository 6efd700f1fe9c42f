#pragma once
// The systems a world steps each frame that core does not define: the keys
// and the menus' focus, physics, tweens. They live in folders above core; the
// engine that builds the world (platform/app/Engine) implements this, and the
// world calls each step at its place in the frame.
namespace platform {

class Input;
class MenuFocus;
class Physics;
class SceneObject;
class Tweens;

class FrameSystems {
public:
    /// The frame's input step: the player's settings, then the keys and the menus.
    virtual void inputStep() = 0;
    /// One fixed physics step of `seconds`, then its contacts delivered.
    virtual void physicsStep(float seconds) = 0;
    /// Shows moving bodies `alpha` (0..1) of the way to the next fixed step.
    virtual void interpolate(float alpha) = 0;
    /// Advances the tweens by the frame's `gameSeconds`.
    virtual void advanceTweens(float gameSeconds) = 0;

    virtual Input& input() = 0;
    virtual MenuFocus& focus() = 0;
    /// Of the keys and the menus, what the painter shows: it draws beside them, not on top.
    virtual bool touchButtonsShown() const = 0;
    virtual const SceneObject* focusedWidget() const = 0;
    virtual Physics& physics() = 0;
    virtual Tweens& tweens() = 0;

protected:
    ~FrameSystems() = default;
};

}  // namespace platform
