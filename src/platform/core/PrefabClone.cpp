// Spawning a prefab copies its template tree: objects with their transforms,
// components copied from the template's, then references into the template
// pointed at the copy. Nothing is read or checked: the template was, once.
#include "platform/core/World.hpp"

namespace platform {

SceneObject* World::clone(const Prefab& prefab, SceneObject* parent) {
    if (!prefab.prototype) return nullptr;
    cloneMap_.clear();
    cloned_.clear();
    SceneObject& root = cloneObject(*prefab.prototype, parent);
    for (SceneObject* o : cloned_)
        for (auto& c : o->components_)
            if (c->type_)
                for (const Setting& s : c->type_->settings)
                    if (s.remap) s.remap(*c, cloneMap_);
    return &root;
}

SceneObject& World::cloneObject(const SceneObject& from, SceneObject* parent) {
    // Assigned, not passed: a reused object's name keeps its room.
    SceneObject& o = createStaged({}, parent);
    o.name_ = from.name_;
    o.fileId_ = from.fileId_;
    o.tag_ = from.tag_;  // indexed when the copy joins the world
    o.localPos_ = from.localPos_;
    o.euler_ = from.euler_;
    o.localRot_ = from.localRot_;
    o.localScale_ = from.localScale_;
    o.activeSelf_ = from.activeSelf_;
    o.persistent_ = from.persistent_;
    cloneMap_.add(from.ref(), o.ref());
    cloned_.push_back(&o);
    for (auto& c : from.components_) o.attach(c->type_->clone(*c), c->hooks_, c->type_);
    for (auto& child : from.children_)
        if (auto* ch = child.get()) cloneObject(*ch, &o);
    return o;
}

}  // namespace platform
