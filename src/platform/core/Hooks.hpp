#pragma once
#include <cstdint>
#include <type_traits>

namespace platform {

class Component;

enum Hook : uint32_t {
    HOOK_START = 1u << 0,
    HOOK_FRAME = 1u << 1,
    HOOK_LATE_FRAME = 1u << 2,
    HOOK_PHYSICS_STEP = 1u << 3,
    HOOK_TRIGGER_ENTER = 1u << 4,
    HOOK_COLLISION_ENTER = 1u << 5,
};

/// Which hooks a component type overrides, found at compile time: a hook the
/// type does not declare resolves to Component's own member.
template <class T>
constexpr uint32_t hookMaskOf() {
    uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::start), void (Component::*)()>) m |= HOOK_START;
    if constexpr (!std::is_same_v<decltype(&T::frame), void (Component::*)()>) m |= HOOK_FRAME;
    if constexpr (!std::is_same_v<decltype(&T::lateFrame), void (Component::*)()>) m |= HOOK_LATE_FRAME;
    if constexpr (!std::is_same_v<decltype(&T::physicsStep), void (Component::*)()>) m |= HOOK_PHYSICS_STEP;
    if constexpr (!std::is_same_v<decltype(&T::triggerEnter), void (Component::*)(SceneObject&)>)
        m |= HOOK_TRIGGER_ENTER;
    if constexpr (!std::is_same_v<decltype(&T::collisionEnter), void (Component::*)(SceneObject&)>)
        m |= HOOK_COLLISION_ENTER;
    return m;
}

}  // namespace platform
