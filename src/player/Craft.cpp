/*
 * Carries a craft through one life, from entry or respawn to death or the goal. start prepares the
 * body and schedules AllwColl and AllwFly, which switch on contacts and flight separately. While
 * cnFly is set, physicsStep renews the velocity, and steer, called from the controller's frame,
 * changes only the gravity scale. The controller's contact handlers end the life through
 * deathSequence or approachGoal, which report the outcome in AppManagerState.
 */
#include "player/Craft.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/tweens/Tweens.hpp"
#include "state/SharedState.hpp"
#include "state/Tags.hpp"

namespace player {

using platform::Action;
using platform::Ease;

void Craft::start() {
    // Must come before the first setGravity, which reaches the body through this reference and
    // does nothing without it.
    rigBdy.object = object().ref();
    setGravity(0.f);
    thsCamra = platform::ObjectRef{};
    if (auto* cam = world().findWithTag(platform::MAIN_CAMERA_TAG)) thsCamra = cam->ref();
    if (auto* c = collider()) c->setEnabled(false);
    schedule(&Craft::AllwColl, 2.f);
    armBomb();
    setGravity(0.f);
    using A = state::AppManagerState;
    // Powers last for one life: a respawned craft passes through here too and loses them.
    A::SW_Mfre = A::SW_Shd = A::SW_MB = A::SW_Qfre = false;

    if (isRespnChopper) {
        // The hold's constraints replace the template's: height frozen, rotation free.
        if (auto* b = rigBdy.get()) {
            b->setFreezeY(true);
            b->setFreezeRotation(false);
        }
        // Flight begins at 0.1 s but the collider comes on at 2 s, so a respawned craft flies
        // about 1.9 s without contacts.
        schedule(&Craft::AllwFly, 0.1f);
        return;
    }
    // The entry tweens overlap: the rise runs from 1 s to 3 s, the tilt to -20 degrees from 0.5 s
    // to 2.2 s, and the levelling from 3 s to 4.7 s, past the start of flight at 3.5 s.
    tweens().moveBy(object(),
                    {.x = std::nullopt, .y = 2.f, .z = std::nullopt, .time = 2.f, .delay = 1.f, .ease = Ease::Linear});
    entryExtras();
    tweens().rotateTo(
        object(),
        {.x = std::nullopt, .y = std::nullopt, .z = -20.f, .time = 1.7f, .delay = 0.5f, .ease = Ease::Linear});
    tweens().rotateTo(
        object(), {.x = std::nullopt, .y = std::nullopt, .z = 0.f, .time = 1.7f, .delay = 3.f, .ease = Ease::Linear});
    cnFly = false;
    schedule(&Craft::AllwFly, 3.5f);
}

void Craft::AllwFly() {
    // Lift the respawn hold; rotation stays frozen for the whole flight.
    if (auto* b = rigBdy.get()) {
        b->setFreezeY(false);
        b->setFreezeRotation(true);
    }
    cnFly = true;
}

void Craft::AllwColl() {
    if (auto* c = collider()) c->setEnabled(true);
}

void Craft::ShwClrTxt() { state::AppManagerState::StgClr = true; }

void Craft::physicsStep() {
    // Vertical speed restarts from 0 every step, so climbing never builds up.
    if (!cnFly) return;
    if (auto* b = rigBdy.get()) b->setVelocity({FLIGHT_SPEED, 0.f});
}

// The order decides conflicts: with climb and dive both pressed in a frame, the later dive check
// wins, and a release of either key in that frame overrides both with 0.
void Craft::steer() {
    using C = state::CtrlButtonsState;
    if ((input().pressed(Action::Climb) || C::Up) && gravity() != CLIMB_SCALE) setGravity(CLIMB_SCALE);
    if ((input().pressed(Action::Dive) || C::dwn) && gravity() != SINK_SCALE) setGravity(SINK_SCALE);
    if (input().released(Action::Climb) || input().released(Action::Dive)) setGravity(0.f);
}

void Craft::deathSequence() {
    if (auto* cam = thsCamra.get())
        tweens().shake(*cam, {.x = 0.5f, .y = std::nullopt, .z = std::nullopt, .time = 0.5f});
    using C = state::CtrlButtonsState;
    // These flags are shared, so one left raised would carry over to the next craft.
    C::Up = C::dwn = C::shoot = C::bomb = false;
    // The explosion takes its place from this craft, so it is spawned before the removal.
    spawnAt(Explo_ChopperDeth, object());
    state::AppManagerState::reSpnChopper = true;
    state::AppManagerState::StgIsActve = false;
    world().remove(object());
}

void Craft::approachGoal(bool holdHeight) {
    // Stops physicsStep from renewing the rightward speed, and the controller from steering or
    // firing, while the tween moves the craft.
    cnFly = false;
    if (holdHeight) setGravity(0.f);
    GoalPosit = platform::ObjectRef{};
    if (auto* goal = world().findWithTag(state::tags::GOAL_POSIT)) {
        GoalPosit = goal->ref();
        platform::Vec3 at = goal->position();
        tweens().moveTo(object(), {.x = at.x, .y = at.y, .z = std::nullopt, .time = 2.f, .ease = Ease::Linear});
    }
    // Scheduled even when no goal marker is found: the craft then has no glide, but the stage
    // still clears. With a marker, the delay matches the 2 s glide.
    schedule(&Craft::ShwClrTxt, 2.f);
}

platform::Vec3 Craft::pointOf(const platform::ObjectRef& point) const {
    const platform::SceneObject* p = point.get();
    return p ? p->position() : object().position();
}

void Craft::spawnAt(const platform::PrefabRef& prefab, const platform::SceneObject& where) {
    world().spawn(prefab, where.position());
}

void Craft::setGravity(float scale) {
    if (auto* b = rigBdy.get()) b->setGravityScale(scale);
}

float Craft::gravity() const {
    auto* b = rigBdy.get();
    // Without a body this gives 0, so steer still calls setGravity, which then has no effect.
    return b ? b->gravityScale : 0.f;
}

}  // namespace player
