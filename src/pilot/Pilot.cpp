#include "pilot/Pilot.hpp"

#include <algorithm>

#include "platform/core/World.hpp"
#include "platform/render/Camera.hpp"
#include "state/Tags.hpp"

namespace pilot {

namespace tags = state::tags;

using platform::Action;

namespace {

// Walls too: a shot costs nothing, and the wall may be a door.
constexpr std::string_view TARGETS[] = {tags::ENEMY0, tags::ENEMY1, tags::ENEMY2, tags::ENEMY3,
                                        tags::ENEMY4, tags::TURET,  tags::BLOCK};
constexpr std::string_view PRIZES[] = {tags::BNSPT_5, tags::BNSPT_10, tags::BNSPT_20, tags::BNSPT_30, tags::BNSPT_50,
                                       tags::SW_MFRE, tags::SW_QFRE,  tags::SW_SHLD,  tags::SW_MB};
constexpr float VIEW_HALF_HEIGHT = 5.f;  // the camera shows 10 units
constexpr double SHOT_GAP = 0.2;         // a player's thumb, not a machine gun
constexpr double BOMB_GAP = 0.6;

constexpr bool aHazard(std::string_view tag) {
    for (std::string_view h : tags::HAZARDS)
        if (h == tag) return true;
    return false;
}
static_assert(std::all_of(std::begin(TARGETS), std::end(TARGETS), aHazard),
              "a target's outline comes from the look at hazards");

}  // namespace

// Room for a busy screen up front: looking about never grows a list in play.
constexpr std::size_t SEEN_ROOM = 256;

Pilot::Pilot() {
    situation_.hazards.reserve(SEEN_ROOM);
    situation_.prizes.reserve(SEEN_ROOM);
}

void Pilot::describe(platform::TypeBuilder<Pilot>& t) {
    using Self = Pilot;
    t.setting(RS_FIELD(returnScene));
}

void Pilot::frame() {
    // Under --autopilot a demo scene's own pilot stands aside: the keys it
    // would take for a returning player are the autopilot's.
    if (!returnScene.empty() && world().findWithTag(AUTOPILOT_TAG)) return;
    if (!returnScene.empty() && input().anyActivity()) {
        // A real player is back: let go of everything and hand over.
        steer(Steer::Hold);
        world().loadScene(returnScene);
        returnScene.clear();
        return;
    }
    platform::SceneObject* craft = world().findWithTag(tags::PLAYER);
    std::optional<Box> body = craft ? outlineOf(*craft) : std::nullopt;
    if (!craft || !body) {
        // Between lives: keys up, so the next craft starts level.
        steer(Steer::Hold);
        lastXAt_ = -1.0;
        return;
    }
    // A look at the stage twice a plan step is plenty, also for the thumbs:
    // shots and bombs are spaced wider than that.
    double now = time().clock();
    if (now - lastPlan_ < Planner::STEP * 0.5) return;
    lastPlan_ = now;
    look(*craft, *body);
    steer(planner_.plan(situation_).steer);
    fireAndBomb(*body);
}

void Pilot::look(platform::SceneObject& craft, const Box& body) {
    double now = time().clock();
    float x = craft.position().x;
    if (lastXAt_ >= 0.0 && now > lastXAt_) {
        float v = (x - lastX_) / static_cast<float>(now - lastXAt_);
        // Only forward flight says anything about the craft's speed.
        if (v > 0.5f) situation_.speedX += (v - situation_.speedX) * 0.2f;
    }
    lastX_ = x;
    lastXAt_ = now;

    situation_.craft = body;
    if (platform::SceneObject* cam = world().findWithTag(platform::MAIN_CAMERA_TAG)) {
        situation_.floorY = cam->position().y - VIEW_HALF_HEIGHT;
        situation_.ceilingY = cam->position().y + VIEW_HALF_HEIGHT;
    }
    float from = body.minX - 4.f;  // wanderers can catch up from behind
    float to = body.maxX + situation_.speedX * Planner::HORIZON + 4.f;
    situation_.hazards.clear();
    situation_.prizes.clear();
    for (std::string_view tag : tags::HAZARDS) sight_.look(world(), tag, from, to, now, situation_.hazards);
    for (std::string_view tag : PRIZES) sight_.look(world(), tag, from, to, now, situation_.prizes);
    sight_.endLook();
}

void Pilot::steer(Steer s) {
    auto& in = input();
    // Turning straight from climb to sink passes one frame of holding: a
    // release in the same frame as a press would level the craft out.
    if (s != Steer::Climb && in.held(Action::Climb)) in.keyUp(Action::Climb);
    if (s != Steer::Sink && in.held(Action::Dive)) in.keyUp(Action::Dive);
    if (s == Steer::Climb && !in.held(Action::Climb) && !in.released(Action::Dive)) in.keyDown(Action::Climb);
    if (s == Steer::Sink && !in.held(Action::Dive) && !in.released(Action::Climb)) in.keyDown(Action::Dive);
}

void Pilot::tap(Action a) {
    input().keyDown(a);
    input().keyUp(a);
}

void Pilot::fireAndBomb(const Box& body) {
    double now = time().clock();
    float cy = (body.minY + body.maxY) * 0.5f;
    bool shoot = false, bomb = false;
    auto consider = [&](const Box& b, bool bombable) {
        float dx = b.minX - body.maxX;
        if (dx < -0.2f || dx > 7.f) return;
        if (b.minY - 0.25f < cy && cy < b.maxY + 0.25f) shoot = true;
        if (bombable && b.maxY < body.minY && dx > 0.3f && dx < 3.5f) bomb = true;
    };
    // Every target is a hazard too: the look just now drew their outlines.
    for (std::string_view tag : TARGETS)
        for (const Box& b : sight_.outlines(tag)) consider(b, tag != tags::BLOCK);
    for (const Seen& s : situation_.prizes) consider(s.box, false);
    if (shoot && now - lastShot_ >= SHOT_GAP) {
        tap(Action::Fire);
        lastShot_ = now;
    }
    if (bomb && now - lastBomb_ >= BOMB_GAP) {
        tap(Action::Bomb);
        lastBomb_ = now;
    }
}

}  // namespace pilot
