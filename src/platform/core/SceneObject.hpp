#pragma once
// A scene object: name, tag, transform, active flag, parent and children, and
// the components it carries. Created and destroyed only through World.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Hooks.hpp"
#include "platform/core/Math.hpp"
#include "platform/core/ObjectRef.hpp"

namespace platform {

class SceneObject {
public:
    SceneObject(World& world, uint32_t slot, uint32_t generation, uint64_t serial);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    World& world() const { return *world_; }
    ObjectRef ref() const { return {world_, slot_, gen_}; }
    /// Creation order; "first object tagged X" means the lowest serial.
    uint64_t serial() const { return serial_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) {
        name_ = std::move(name);
        ++changes_;
    }
    /// The "id" the object had in its scene or prefab file ("" when made in code).
    const std::string& fileId() const { return fileId_; }
    void setFileId(std::string id) {
        fileId_ = std::move(id);
        ++changes_;
    }
    const std::string& tag() const { return tag_; }
    /// Exact, whole-string tag; the world's tag index follows the change.
    void setTag(std::string tag);

    // Transform. Local values are relative to the parent; world values apply
    // every parent's transform.
    Vec3 localPosition() const { return localPos_; }
    void setLocalPosition(Vec3 p);
    /// World position.
    Vec3 position() const;
    void setPosition(Vec3 worldPos);
    /// Local rotation as set: angles about x, y, z in degrees.
    Vec3 eulerAngles() const { return euler_; }
    /// Replaces the local rotation by angles about x, y and z, in degrees.
    void setRotation(Vec3 degrees);
    /// World orientation quaternion.
    Quat rotation() const;
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    /// World scale, the product of every scale up the tree.
    Vec3 lossyScale() const;
    /// Bumped by every transform change made by code or tweens; the physics
    /// adapter compares it to know what to push into Box2D.
    uint32_t poseVersion() const { return poseVersion_; }
    /// Written by the physics adapter: moves without counting as a code change.
    void setPoseFromPhysics(Vec3 worldPos, float zDegrees);
    /// Bumped by every change of the name, id, tag, active state, local
    /// transform (the physics adapter's included) or parent: where neither
    /// this count nor a parent's moved, the object's own keys look as they
    /// did (its components are not counted).
    uint32_t changes() const { return changes_; }
    /// The shake tweens' offset, drawn on top of the position but never part
    /// of it, so a shake composes with whatever moves the object.
    Vec3 shakeOffset() const { return shake_; }
    /// Written by the tween facility only.
    void setShakeOffset(Vec3 offset) {
        // The dump's head shows a shake, so a change of it is a change of the object.
        if (offset.x == shake_.x && offset.y == shake_.y && offset.z == shake_.z) return;
        shake_ = offset;
        ++changes_;
    }
    /// Where the object is drawn: its position plus every shake up the tree.
    Vec3 shownPosition() const;

    /// Show/hide. An inactive object and its children run no hooks, draw
    /// nothing and are not found by tag.
    void setActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }

    /// A persistent object survives scene loads.
    void setPersistent(bool p) { persistent_ = p; }
    bool persistent() const { return persistent_; }
    /// Removal was asked for; the object goes at the end of the frame.
    bool removed() const { return removed_; }

    SceneObject* parent() const;
    const std::vector<ObjectRef>& children() const { return children_; }
    /// Re-parents, keeping the local transform (nullptr: a root object).
    void setParent(SceneObject* parent);
    /// Child with this name, or nullptr.
    SceneObject* findChild(const std::string& name) const;

    /// Adds a component; it awakes at once if the object is already in the world.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c), hookMaskOf<T>(), nullptr);
        return ref;
    }
    /// First component of type T (or derived from T), or nullptr.
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    /// The same, to look at only.
    template <class T>
    const T* peek() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<const T*>(c.get())) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    void attach(std::unique_ptr<Component> c, uint32_t hooks, const ComponentType* type);
    /// Made afresh in place of a removed object (components already gone),
    /// keeping the room its names and lists had.
    void renew(uint32_t slot, uint32_t generation, uint64_t serial);
    void refreshActiveInHierarchy(bool parentActive);
    void touched() {
        ++poseVersion_;
        ++changes_;
    }

    World* world_;
    uint32_t slot_;
    uint32_t gen_;
    uint64_t serial_;
    std::string name_;
    std::string fileId_;
    std::string tag_;
    Vec3 localPos_{};
    Vec3 euler_{};
    Quat localRot_{};
    Vec3 localScale_{1.f, 1.f, 1.f};
    Vec3 shake_{};
    uint32_t poseVersion_ = 0;
    uint32_t changes_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool removed_ = false;
    bool staged_ = false;  // built by a loader, not yet part of the world
    ObjectRef parent_;
    std::vector<ObjectRef> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform
