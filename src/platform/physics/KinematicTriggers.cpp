/*
 * Raises trigger entries for pairs without a dynamic body. For each fixture of the kinematic
 * bodies it asks Box2D what lies near, tests the shapes themselves, and reports the pairs that
 * were not in the list kept from the last update. That list holds bare fixture pointers, so forget
 * has to run before a fixture is destroyed.
 */
#include "platform/physics/KinematicTriggers.hpp"

#include <algorithm>
#include <functional>

#include <box2d/box2d.h>

#include "platform/core/SceneObject.hpp"
#include "platform/physics/Collider.hpp"

namespace platform {

namespace {

// The adapter clears the category and mask bits together when a collider is to meet nothing, so
// testing one of them is enough.
bool meets(const b2Fixture* f) { return f->GetFilterData().categoryBits != 0; }

const Collider& colliderOf(const b2Fixture* f) {
    return *reinterpret_cast<const Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

bool pairLess(const std::pair<const b2Fixture*, const b2Fixture*>& x,
              const std::pair<const b2Fixture*, const b2Fixture*>& y) {
    // std::less orders pointers to unrelated objects consistently, which a plain < does not
    // promise.
    std::less<const b2Fixture*> less;
    return less(x.first, y.first) || (x.first == y.first && less(x.second, y.second));
}

// Lower address first, so a pair has one key whichever side found it.
std::pair<const b2Fixture*, const b2Fixture*> key(const b2Fixture* a, const b2Fixture* b) {
    return std::less<const b2Fixture*>{}(a, b) ? std::pair{a, b} : std::pair{b, a};
}

class OverlapQuery final : public b2QueryCallback {
public:
    OverlapQuery(const b2Fixture* self, std::vector<std::pair<const b2Fixture*, const b2Fixture*>>& found)
        : self_(self), found_(found) {}

    bool ReportFixture(b2Fixture* other) override {
        const b2Body* otherBody = other->GetBody();
        // Box2D reports pairs with a dynamic body itself, and a second entry would come from here.
        // Returning true means go on searching; false would end the query.
        if (otherBody == self_->GetBody() || otherBody->GetType() == b2_dynamicBody) return true;
        if (!(self_->IsSensor() || other->IsSensor()) || !meets(other)) return true;
        int16 group = self_->GetFilterData().groupIndex;
        if (group < 0 && group == other->GetFilterData().groupIndex) return true;
        if (!b2TestOverlap(self_->GetShape(), 0, other->GetShape(), 0, self_->GetBody()->GetTransform(),
                           otherBody->GetTransform()))
            return true;
        auto k = key(self_, other);
        // Two kinematic bodies find each other twice; keep the first.
        for (auto& f : found_)
            if (key(f.first, f.second) == k) return true;
        found_.push_back({self_, other});
        return true;
    }

private:
    const b2Fixture* self_;
    std::vector<std::pair<const b2Fixture*, const b2Fixture*>>& found_;
};

}  // namespace

void KinematicTriggers::update(b2World& world, const std::vector<b2Body*>& kinematicBodies,
                               std::vector<ContactBegin>& out) {
    current_.clear();
    for (b2Body* body : kinematicBodies) {
        if (!body->IsEnabled()) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            if (!meets(f)) continue;
            OverlapQuery query(f, current_);
            world.QueryAABB(&query, f->GetAABB(0));
        }
    }
    // Begins in the order found, so a run repeats exactly.
    for (const Pair& p : current_)
        if (!std::binary_search(previous_.begin(), previous_.end(), key(p.first, p.second), pairLess))
            out.push_back({colliderOf(p.first).object().ref(), colliderOf(p.second).object().ref(), true});
    // Replaced only after the begins are out, and sorted for the next binary search. A pair that
    // has parted drops out, so meeting again counts as new.
    previous_.clear();
    for (const Pair& p : current_) previous_.push_back(key(p.first, p.second));
    std::sort(previous_.begin(), previous_.end(), pairLess);
}

// Box2D may reuse the address for a new fixture, whose first overlap would then pass for an old
// one. Erasing keeps the list sorted.
void KinematicTriggers::forget(const b2Fixture* f) {
    std::erase_if(previous_, [f](const Pair& p) { return p.first == f || p.second == f; });
}

}  // namespace platform
