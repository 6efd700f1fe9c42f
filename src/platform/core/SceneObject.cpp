/*
 * Keeps an object's place in the tree, its transform and its active state. World transforms are
 * computed on demand by walking up the parents, while the active state is pushed down to the
 * children when a flag or a parent changes. The transform setters end in touched(), which bumps
 * both counters; the physics write-back leaves poseVersion_ as it was. Parent and child links are
 * handles, so each is tested for null before use.
 */
#include "platform/core/SceneObject.hpp"

#include <new>

#include "platform/core/World.hpp"

namespace platform {

SceneObject::SceneObject(World& world, uint32_t slot, uint32_t generation, uint64_t serial)
    : world_(&world), slot_(slot), gen_(generation), serial_(serial) {}

// Moves the strings and lists out, rebuilds the object in place, then hands them back emptied, so
// their capacity is reused. The world is read first because the destructor ends the life of every
// member.
void SceneObject::renew(uint32_t slot, uint32_t generation, uint64_t serial) {
    std::string name = std::move(name_), fileId = std::move(fileId_), tag = std::move(tag_);
    std::vector<ObjectRef> children = std::move(children_);
    std::vector<std::unique_ptr<Component>> components = std::move(components_);
    World& world = *world_;
    // Every member as a new object has it, whatever is added to the class.
    this->~SceneObject();
    new (this) SceneObject(world, slot, generation, serial);
    name.clear();
    fileId.clear();
    tag.clear();
    children.clear();
    components.clear();
    name_ = std::move(name);
    fileId_ = std::move(fileId);
    tag_ = std::move(tag);
    children_ = std::move(children);
    components_ = std::move(components);
}

void SceneObject::setTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    ++changes_;
    // tag_ already holds the new tag here, so the old one is passed along.
    world_->tagChanged(*this, old);
}

void SceneObject::setLocalPosition(Vec3 p) {
    localPos_ = p;
    touched();
}

// Scales, rotates, then shifts: under an unturned parent at x 10 with scale 2, local x 3 lands at
// 16.
Vec3 SceneObject::position() const {
    const SceneObject* p = parent();
    if (!p) return localPos_;
    return p->position() + p->rotation().rotate(localPos_.scaled(p->lossyScale()));
}

void SceneObject::setPosition(Vec3 worldPos) {
    const SceneObject* p = parent();
    if (!p) {
        setLocalPosition(worldPos);
        return;
    }
    Quat r = p->rotation();
    // The conjugate of a unit quaternion is its inverse.
    Quat inv{-r.x, -r.y, -r.z, r.w};
    Vec3 local = inv.rotate(worldPos - p->position());
    Vec3 s = p->lossyScale();
    // Undoes position(): world x 16 under that parent gives (16 - 10) / 2 = 3. An axis with zero
    // parent scale cannot be undone, so it gets 0.
    setLocalPosition({s.x != 0 ? local.x / s.x : 0.f, s.y != 0 ? local.y / s.y : 0.f, s.z != 0 ? local.z / s.z : 0.f});
}

void SceneObject::setRotation(Vec3 degrees) {
    euler_ = degrees;
    localRot_ = Quat::fromEulerDegrees(degrees);
    touched();
}

Quat SceneObject::rotation() const {
    const SceneObject* p = parent();
    return p ? p->rotation() * localRot_ : localRot_;
}

void SceneObject::setLocalScale(Vec3 s) {
    localScale_ = s;
    touched();
}

Vec3 SceneObject::lossyScale() const {
    const SceneObject* p = parent();
    return p ? p->lossyScale().scaled(localScale_) : localScale_;
}

void SceneObject::setPoseFromPhysics(Vec3 worldPos, float zDegrees) {
    const SceneObject* p = parent();
    if (p) {
        // setPosition() bumps the version through touched(); putting it back keeps a physics move
        // from looking like one made by code.
        uint32_t v = poseVersion_;
        setPosition(worldPos);
        poseVersion_ = v;
    } else {
        localPos_ = worldPos;
    }
    euler_ = {euler_.x, euler_.y, zDegrees};
    localRot_ = Quat::fromEulerDegrees(euler_);
    ++changes_;
}

void SceneObject::setActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    const SceneObject* p = parent();
    refreshActiveInHierarchy(!p || p->activeInHierarchy_);
}

void SceneObject::refreshActiveInHierarchy(bool parentActive) {
    bool now = activeSelf_ && parentActive;
    bool was = activeInHierarchy_;
    activeInHierarchy_ = now;
    if (now != was) ++changes_;
    // Refreshed even when the active state stays the same, since runnable_ also depends on
    // started_ and dead_.
    for (auto& c : components_) c->runnable_ = c->started_ && now && !c->dead_;
    // Told only on a change from inactive to active, and before the children below are refreshed.
    if (now && !was && !staged_) world_->activated(*this);
    for (auto& child : children_)
        if (auto* c = child.get()) c->refreshActiveInHierarchy(now);
}

Vec3 SceneObject::shownPosition() const {
    Vec3 p = position();
    // Shake offsets add up as they are, neither turned nor scaled by the parents.
    for (const SceneObject* o = this; o; o = o->parent()) p = p + o->shake_;
    return p;
}

SceneObject* SceneObject::parent() const { return parent_.get(); }

void SceneObject::setParent(SceneObject* parent) {
    if (SceneObject* old = this->parent()) {
        auto& ch = old->children_;
        for (auto it = ch.begin(); it != ch.end(); ++it)
            if (*it == ref()) {
                ch.erase(it);
                break;
            }
    }
    parent_ = parent ? parent->ref() : ObjectRef{};
    if (parent) parent->children_.push_back(ref());
    // A null parent counts as active, so a root follows its own flag alone.
    refreshActiveInHierarchy(!parent || parent->activeInHierarchy_);
    touched();
}

SceneObject* SceneObject::findChild(const std::string& name) const {
    for (auto& child : children_)
        if (auto* c = child.get(); c && c->name_ == name) return c;
    return nullptr;
}

// The owner, hooks and type are set and the component stored before the world is told. The
// reference outlives growth of the list, which holds pointers.
void SceneObject::attach(std::unique_ptr<Component> c, uint32_t hooks, const ComponentType* type) {
    c->object_ = this;
    c->hooks_ = hooks;
    c->type_ = type;
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_->attached(*this, ref);
}

}  // namespace platform
