#pragma once
#include <cstdint>

namespace platform {

class World;
class SceneObject;

/// Weak handle to a scene object. Tests empty once the object is destroyed
/// (at the end of the frame in which it was removed). Safe to keep across frames.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(World* world, uint32_t slot, uint32_t generation) : world_(world), slot_(slot), gen_(generation) {}

    /// The object, or nullptr when it no longer exists.
    SceneObject* get() const;
    SceneObject* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectRef& o) const { return world_ == o.world_ && slot_ == o.slot_ && gen_ == o.gen_; }
    void reset() { *this = ObjectRef{}; }

private:
    World* world_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t gen_ = 0;
};

}  // namespace platform
