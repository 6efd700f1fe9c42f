/*
 * Gives components shortcuts to their world's services and queues their delayed calls; each
 * shortcut goes through object_, which is null until the component is attached, so constructors
 * can't use them.
 */
#include "platform/core/Component.hpp"

#include "platform/core/ComponentType.hpp"
#include "platform/core/World.hpp"

namespace platform {

World& Component::world() const { return object_->world(); }
ObjectRef Component::ref() const { return object_->ref(); }
Services& Component::services() const { return world().services(); }
Tweens& Component::tweens() const { return world().tweens(); }
FrameClock& Component::time() const { return world().time(); }
Input& Component::input() const { return world().input(); }

void Component::scheduleCall(InlineCall call, float delaySeconds, const char* name) {
    World& w = world();
    w.scheduler().add(ref(), call, w.time().clock(), delaySeconds, w.time().frameCount(),
                      {type_ ? type_->name.c_str() : "", name});
}

// The result points into the type's own string, valid only while that entry stays unchanged.
const char* Component::operationName(const std::type_info& owner, const void* memberFn) const {
    if (type_)
        for (auto& op : type_->operations)
            if (op.is(owner, memberFn)) return op.name.c_str();
    return "";
}

}  // namespace platform
