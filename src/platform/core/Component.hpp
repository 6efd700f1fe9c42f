#pragma once
// Base of every engine and game component. Hooks are virtual; the engine only
// calls the ones a type overrides (see Hooks.hpp).
#include <cstdint>
#include <typeinfo>

#include "platform/core/InlineCall.hpp"
#include "platform/core/ObjectRef.hpp"

namespace platform {

class SceneObject;
class World;
class ComponentType;
struct Services;
class Tweens;
class FrameClock;
class Input;

class Component {
public:
    Component() = default;
    /// A copy takes the settings (the derived type's members) of a template's
    /// component, never its place in a world: it is attached afresh.
    Component(const Component&) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;
    /// Components come and go with every spawn: a freed one's memory is kept
    /// for the next of its size, so spawning allocates nothing once warm.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    /// Once, when the object joins the world (settings loaded, before any start).
    virtual void awake() {}
    /// Once, before the first other hook, when the object is first active.
    virtual void start() {}
    virtual void frame() {}
    virtual void lateFrame() {}
    /// Before each fixed physics step (0.02 s of game time).
    virtual void physicsStep() {}
    /// An overlap with a trigger collider began (either side a trigger).
    virtual void triggerEnter(SceneObject& other) { (void)other; }
    /// Two solid colliders began to touch.
    virtual void collisionEnter(SceneObject& other) { (void)other; }
    /// Once, just before the object is destroyed at the end of a frame.
    virtual void onDestroy() {}
    /// The alpha (0 clear, 1 opaque) a fade writes, for a component that draws
    /// a picture (sprite view, text mesh, text label, image); nullptr for the
    /// rest. Tweens fade through it, knowing nothing of what draws.
    virtual float* fadedAlpha() { return nullptr; }

    SceneObject& object() const { return *object_; }
    World& world() const;
    ObjectRef ref() const;
    Services& services() const;
    Tweens& tweens() const;
    FrameClock& time() const;
    Input& input() const;

    /// Runs `op` of this component once after `delaySeconds` of game time, never
    /// in the frame that asked; dropped if the object is removed first.
    template <class T>
    void schedule(void (T::*op)(), float delaySeconds) {
        T* self = static_cast<T*>(this);
        scheduleCall([self, op] { (self->*op)(); }, delaySeconds, operationName(typeid(T), &op));
    }
    /// `name` is what the dump shows as the call.
    void scheduleCall(InlineCall call, float delaySeconds, const char* name = "");

    const ComponentType* type() const { return type_; }
    uint32_t hooks() const { return hooks_; }
    bool started() const { return started_; }

private:
    /// The name this type lists the operation under, or "" when it lists none.
    const char* operationName(const std::type_info& owner, const void* memberFn) const;

    friend class World;
    friend class SceneObject;
    SceneObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    uint32_t hooks_ = 0;
    bool started_ = false;
    bool startQueued_ = false;
    bool dead_ = false;
    // started, object active in the hierarchy and not yet destroyed: kept up
    // to date by the world so each hook call checks one flag.
    bool runnable_ = false;
};

}  // namespace platform
