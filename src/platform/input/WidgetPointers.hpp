#pragma once
// Mouse and fingers on widgets. A pointer that goes down on a button holds it
// until that pointer goes up (a click only if still inside); a pointer that
// goes down on an interactable slider drags it. Each finger is its own
// pointer, so two fingers can hold two buttons.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/core/Math.hpp"
#include "platform/core/ObjectRef.hpp"
#include "platform/input/ScriptedInput.hpp"

namespace platform {

class World;
class SceneObject;

class WidgetPointers {
public:
    using PointerId = int64_t;
    static constexpr PointerId MOUSE = INT64_MIN;  // fingers have their own ids

    /// Points are reference pixels (1280x720, y up).
    void down(World& world, PointerId id, Vec2 point);
    void move(World& world, PointerId id, Vec2 point);
    void up(World& world, PointerId id, Vec2 point);
    /// Lets every held button go without a click (focus lost, overlay shown).
    void cancelAll(World& world);

    /// Told of every press and release delivered to a button and of every
    /// value a drag gives a slider, with the widget's object (for recording).
    std::function<void(InputEvent::Kind, const SceneObject&, float value)> onWidgetEvent;

private:
    void drag(World& world, SceneObject& slider, Vec2 point);
    void letGo(World& world, PointerId id, const Vec2* point);
    std::unordered_map<PointerId, ObjectRef> held_;
};

}  // namespace platform
