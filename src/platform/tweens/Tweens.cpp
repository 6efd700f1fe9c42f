/*
 * Keeps a list of running tweens and moves each one forward once per advance(). The public calls
 * only append an entry; advanceOne() waits out the delay, has begin() fix the start and end
 * values, turns elapsed time into a progress k from 0 to 1, and hands it to apply(), which writes
 * to the object. Entries refer to their object through an ObjectRef, so one whose object is gone
 * drops out at the next advance(). The change counter lets callers tell when the list has altered.
 */
#include "platform/tweens/Tweens.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/MainCamera.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SceneObject.hpp"

namespace platform {

namespace {

enum class Property : uint8_t { Position, Rotation, Scale, Alpha, Shake };
enum class Goal : uint8_t { By, To };

struct Tween {
    ObjectRef target;
    Property property;
    Goal goal;
    uint8_t axes;  // bit i: axis i was named
    Vec3 amount;   // offsets, targets, factors, turns or shake sizes
    float time, delay;
    Ease ease;
    Loop loop;
    float elapsed = 0.f;  // since the delay ended, once begun
    float waited = 0.f;
    bool begun = false;
    Vec3 from{}, to{};
    // Looked up once in begin() and written through on later frames; stays null for the other
    // properties.
    float* alpha = nullptr;
};

float& axis(Vec3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

// OutQuad starts fast and slows down: t = 0.5 gives 0.5 * 1.5 = 0.75, and both curves meet at 0
// and 1.
float eased(Ease e, float t) { return e == Ease::Linear ? t : t * (2.f - t); }

// The object's first component with a picture that fades (sprite view, text mesh, label, image).
float* alphaOf(SceneObject& o) {
    for (const auto& c : o.components())
        if (float* alpha = c->fadedAlpha()) return alpha;
    return nullptr;
}

Vec3 current(const Tween& tw, SceneObject& o) {
    switch (tw.property) {
        case Property::Rotation: return o.eulerAngles();
        case Property::Scale: return o.localScale();
        default: return o.position();
    }
}

void write(const Tween& tw, SceneObject& o, Vec3 v) {
    switch (tw.property) {
        case Property::Rotation: o.setRotation(v); break;
        case Property::Scale: o.setLocalScale(v); break;
        default: o.setPosition(v); break;
    }
}

// Reads the start value; false when there is nothing to change.
bool begin(Tween& tw, SceneObject& o) {
    tw.begun = true;
    if (tw.property == Property::Alpha) {
        tw.alpha = alphaOf(o);
        // Nothing on the object can fade, so advanceOne() ends the tween at once.
        if (!tw.alpha) return false;
        tw.from.x = *tw.alpha;
        tw.to.x = tw.amount.x;
        return true;
    }
    // Both ends start as the current value, so an axis that was not named reports its start as its
    // goal.
    tw.from = tw.to = current(tw, o);
    for (int i = 0; i < 3; ++i) {
        if (!(tw.axes & (1u << i))) continue;
        float a = axis(tw.amount, i), f = axis(tw.from, i);
        float& t = axis(tw.to, i);
        // From 2 with amount 3, To ends at 3, a position By at 5 and a scale By at 6; a rotation
        // By of 0.5 from 90 degrees ends at 270. Shake matches no branch, as apply() works from
        // its amount alone.
        if (tw.goal == Goal::To)
            t = a;
        else if (tw.property == Property::Position)
            t = f + a;
        else if (tw.property == Property::Rotation)
            t = f + a * 360.f;
        else if (tw.property == Property::Scale)
            t = f * a;
    }
    return true;
}

void apply(const Tween& tw, SceneObject& o, float k, Random& random) {
    if (tw.property == Property::Alpha) {
        *tw.alpha = tw.from.x + (tw.to.x - tw.from.x) * k;
        return;
    }
    if (tw.property == Property::Shake) {
        // An offset on top of the position, not a write: moves go on under it.
        // Shakes of one object overlap rather than add up: the widest jolt
        // of the frame shows, so two shakes never throw it further than one.
        auto jolt = [&tw, k, &random](float now, float amount, unsigned bit) {
            // The range narrows as k grows: amount 0.4 at k = 0.75 leaves ±0.1. At k = 1 the size
            // is 0, so no random number is drawn.
            float size = std::fabs(amount) * (1.f - k);
            float j = (tw.axes & bit) && size > 0.f ? random.range(-size, size) : 0.f;
            return std::fabs(j) > std::fabs(now) ? j : now;
        };
        Vec3 was = o.shakeOffset();
        o.setShakeOffset({jolt(was.x, tw.amount.x, 1u), jolt(was.y, tw.amount.y, 2u), jolt(was.z, tw.amount.z, 4u)});
        return;
    }
    // Only the named axes are written, so tweens of other axes go on. Lane by
    // lane in registers: indexing a Vec3 in memory stalled the store.
    auto lane = [&tw, k](float now, float from, float to, unsigned bit) {
        return tw.axes & bit ? from + (to - from) * k : now;
    };
    // Read afresh each frame, so the unnamed axes written back below carry what other tweens have
    // just set.
    Vec3 v = current(tw, o);
    v = {lane(v.x, tw.from.x, tw.to.x, 1u), lane(v.y, tw.from.y, tw.to.y, 2u), lane(v.z, tw.from.z, tw.to.z, 4u)};
    write(tw, o, v);
}

// Advances one tween; false once it has ended.
bool advanceOne(Tween& tw, SceneObject& o, float dt, Random& random) {
    if (!tw.begun) {
        tw.waited += dt;
        if (tw.waited < tw.delay) return true;
        if (!begin(tw, o)) return false;
        // Only the time past the delay counts: a delay of 0.5 and a wait of 0.53 start the tween
        // at 0.03, so its end does not slip by the length of a frame.
        dt = tw.waited - tw.delay;
    }
    tw.elapsed += dt;
    // Catches zero, negative and NaN times before the divisions below. A looping tween of this
    // kind stays listed and writes its end value every frame.
    if (!(tw.time > 0.f)) {
        apply(tw, o, 1.f, random);
        return tw.loop != Loop::None;
    }
    float t = 1.f;
    switch (tw.loop) {
        case Loop::None:
            if (tw.elapsed >= tw.time) {
                // The last step uses k = 1 whatever the overshoot, so the tween lands on its end
                // value.
                apply(tw, o, 1.f, random);
                return false;
            }
            t = tw.elapsed / tw.time;
            break;
        case Loop::Restart:
            tw.elapsed = std::fmod(tw.elapsed, tw.time);  // kept small, so long loops stay exact
            t = tw.elapsed / tw.time;
            break;
        case Loop::PingPong:
            // A full cycle is there and back, twice the time. With time 2, elapsed 5 wraps to 1
            // and gives t = 0.5 on the way out; elapsed 3 gives 2 - 1.5 = 0.5 on the way back.
            // Easing follows the folded t, so the return mirrors the way out.
            tw.elapsed = std::fmod(tw.elapsed, 2.f * tw.time);
            t = tw.elapsed <= tw.time ? tw.elapsed / tw.time : 2.f - tw.elapsed / tw.time;
            break;
    }
    apply(tw, o, eased(tw.ease, t), random);
    return true;
}

// An axis counts as named even when its value is 0: x and z give 5, and moveTo with x = 0 really
// goes to 0.
uint8_t namedAxes(const TweenArgs& a) {
    return static_cast<uint8_t>((a.x ? 1u : 0u) | (a.y ? 2u : 0u) | (a.z ? 4u : 0u));
}

const char* kindName(const Tween& tw) {
    bool to = tw.goal == Goal::To;
    switch (tw.property) {
        case Property::Position: return to ? "moveTo" : "moveBy";
        case Property::Rotation: return to ? "rotateTo" : "rotateBy";
        case Property::Scale: return to ? "scaleTo" : "scaleBy";
        case Property::Alpha: return "fadeTo";
        case Property::Shake: return "shake";
    }
    return "";
}

}  // namespace

struct Tweens::Impl {
    explicit Impl(Random& r) : random(r) {}
    Random& random;
    std::vector<Tween> list;  // in the order started: the later one writes last
    std::size_t cameraShakes = 0;
    uint64_t changes = 0;

    void add(SceneObject& o, Property p, Goal g, const TweenArgs& a, Vec3 amount) {
        Tween tw{o.ref(), p, g, namedAxes(a), amount, a.time, a.delay, a.ease, a.loop};
        list.push_back(tw);
        ++changes;
    }
    void add(SceneObject& o, Property p, Goal g, const TweenArgs& a) {
        // The zeros only fill the gaps; the axes mask keeps them from being applied, which matters
        // for scaleTo and scaleBy.
        add(o, p, g, a, {a.x.value_or(0.f), a.y.value_or(0.f), a.z.value_or(0.f)});
    }
};

Tweens::Tweens(Random& random) : impl_(new Impl(random)) {}
Tweens::~Tweens() { delete impl_; }

void Tweens::moveBy(SceneObject& o, const TweenArgs& a) { impl_->add(o, Property::Position, Goal::By, a); }
void Tweens::moveTo(SceneObject& o, const TweenArgs& a) { impl_->add(o, Property::Position, Goal::To, a); }
void Tweens::rotateTo(SceneObject& o, const TweenArgs& a) { impl_->add(o, Property::Rotation, Goal::To, a); }
void Tweens::rotateBy(SceneObject& o, const TweenArgs& a) { impl_->add(o, Property::Rotation, Goal::By, a); }
void Tweens::scaleBy(SceneObject& o, const TweenArgs& a) { impl_->add(o, Property::Scale, Goal::By, a); }
void Tweens::scaleTo(SceneObject& o, const TweenArgs& a) { impl_->add(o, Property::Scale, Goal::To, a); }
void Tweens::fadeTo(SceneObject& o, float alpha, const TweenArgs& a) {
    impl_->add(o, Property::Alpha, Goal::To, a, {alpha, 0.f, 0.f});
}
void Tweens::shake(SceneObject& o, const TweenArgs& a) {
    // Tested before the count, so a suppressed shake does not show in cameraShakes().
    if (reduceMotion) return;
    if (o.tag() == MAIN_CAMERA_TAG) ++impl_->cameraShakes;
    impl_->add(o, Property::Shake, Goal::By, a);
}

void Tweens::stop(SceneObject& o) {
    // advance() clears offsets only for shakes still in the list, so the last jolt has to be
    // removed here or it would stay.
    o.setShakeOffset({});
    ObjectRef r = o.ref();
    if (std::erase_if(impl_->list, [&r](const Tween& tw) { return tw.target == r; }) > 0) ++impl_->changes;
}

void Tweens::advance(float dt) {
    auto& list = impl_->list;
    // Each frame's shakes add up afresh; one that has ended leaves nothing.
    for (const Tween& tw : list)
        if (tw.property == Property::Shake)
            if (SceneObject* o = tw.target.get()) o->setShakeOffset({});
    // Survivors move down over the ended entries in one pass. Their order is kept, because the
    // later of two tweens on the same axis must still write last.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Tween& tw = list[i];
        SceneObject* o = tw.target.get();
        if (!o || o->removed()) continue;
        bool begun = tw.begun;
        bool goesOn = advanceOne(tw, *o, dt, impl_->random);
        // A tween that begins and ends in the same frame counts here and again through the shorter
        // list below.
        if (tw.begun != begun) ++impl_->changes;
        if (!goesOn) continue;
        if (kept != i) list[kept] = tw;
        ++kept;
    }
    if (kept != list.size()) ++impl_->changes;
    list.resize(kept);
}

std::size_t Tweens::count() const { return impl_->list.size(); }

std::vector<Tweens::Running> Tweens::running() const {
    std::vector<Running> out;
    running(out);
    return out;
}

// A waiting "to" tween reports its amount, with 0 on unnamed axes; once begun it reports the end
// value from begin(). A waiting "by" tween has no goal yet, since its start is still unread.
void Tweens::running(std::vector<Running>& out) const {
    out.clear();
    out.reserve(impl_->list.size());
    for (const Tween& tw : impl_->list) {
        std::optional<Vec3> to;
        if (tw.property == Property::Shake || (tw.goal == Goal::To && !tw.begun))
            to = tw.amount;
        else if (tw.begun)
            to = tw.to;
        out.push_back({tw.target, kindName(tw), to, tw.time, tw.elapsed, tw.delay, tw.ease, tw.loop});
    }
}

uint64_t Tweens::changes() const { return impl_->changes; }
std::size_t Tweens::cameraShakes() const { return impl_->cameraShakes; }

}  // namespace platform
