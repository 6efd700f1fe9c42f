// The top and bottom of every stage are where the player sees them: a craft
// held climbing (or diving) stays in sight below the HUD strip and above the
// screen's bottom edge until it dies, and dies on something drawn there.
#include <gtest/gtest.h>

#include <limits>

#include "ShippedPlay.hpp"
#include "platform/core/World.hpp"
#include "platform/render/SpriteView.hpp"
#include "platform/widgets/RectTransform.hpp"

namespace {

using platform::Action;
using platform::SceneObject;
using platform::SpriteView;
using scenes_test::ShippedPlay;

constexpr float VIEW_HALF_HEIGHT = 5.f;
constexpr float PIXELS_PER_UNIT = 720.f / (2 * VIEW_HALF_HEIGHT);
constexpr int TERRAIN_LAYERS_FROM = 0, TERRAIN_LAYERS_TO = 2;  // walls, the lid, the sea

// Lowest and highest y of the craft's shown pictures (rotor included).
std::pair<float, float> craftSpan(SceneObject& craft) {
    float lo = std::numeric_limits<float>::max(), hi = -lo;
    auto take = [&](SceneObject& o) {
        if (auto* v = o.get<SpriteView>(); v && v->shown && o.activeInHierarchy()) {
            auto b = v->bounds();
            lo = std::min(lo, b.centre.y - b.extents.y);
            hi = std::max(hi, b.centre.y + b.extents.y);
        }
    };
    take(craft);
    for (const auto& ref : craft.children())
        if (SceneObject* child = ref.get(); child && child->name() != "shield") take(*child);
    return {lo, hi};
}

// World y of the bottom edge of the strip behind the score, lives and meters.
float hudBottom(ShippedPlay& play) {
    SceneObject* strip = play.world().findByFileId("hudBack");
    auto* rect = strip->get<platform::RectTransform>();
    float fromTop = -rect->offset.y + rect->size.y * rect->pivot.y;
    return play.tagged("MainCamera")->position().y + VIEW_HALF_HEIGHT - fromTop / PIXELS_PER_UNIT;
}

// A piece of terrain drawn at x, beyond the craft's edge `edgeY`, whose own
// edge facing the craft lies within `reach` of it: what the craft met is drawn.
bool terrainDrawnAt(ShippedPlay& play, float x, float edgeY, float reach, bool above) {
    for (SceneObject* o : play.carrying<SpriteView>()) {
        auto* v = o->get<SpriteView>();
        if (!o->activeInHierarchy() || !v->shown || v->layer < TERRAIN_LAYERS_FROM || v->layer > TERRAIN_LAYERS_TO)
            continue;
        auto b = v->bounds();
        if (std::abs(b.centre.x - x) > b.extents.x) continue;
        float facing = above ? b.centre.y - b.extents.y : b.centre.y + b.extents.y;
        if (std::abs(facing - edgeY) <= reach && (above ? b.centre.y > edgeY : b.centre.y < edgeY)) return true;
    }
    return false;
}

TEST(ShippedCeiling, AHeldClimbOrDiveStaysInSightAndEndsOnDrawnTerrainInEveryStage) {
    struct Case {
        Action key;
        bool up;
    };
    for (const char* stage : {"Stage01", "Stage02", "Stage03", "Stage04", "Stage05", "Stage06"}) {
        for (Case c : {Case{Action::Climb, true}, Case{Action::Dive, false}}) {
            SCOPED_TRACE(std::string(stage) + (c.up ? " climbing" : " diving"));
            ShippedPlay play(stage);
            play.untilFlying();
            float top = hudBottom(play);
            float bottom = play.tagged("MainCamera")->position().y - VIEW_HALF_HEIGHT;
            play.down(c.key);
            std::pair<float, float> last{};
            float lastX = 0;
            bool inSight = true;
            bool died = play.until(
                [&] {
                    SceneObject* craft = play.craft();
                    if (!craft) return true;
                    last = craftSpan(*craft);
                    lastX = craft->position().x;
                    inSight = inSight && last.second <= top && last.first >= bottom;
                    return false;
                },
                8.0);
            ASSERT_TRUE(died);
            EXPECT_TRUE(inSight) << "the craft reached y " << last.first << ".." << last.second << ", in sight "
                                 << bottom << ".." << top;
            EXPECT_TRUE(terrainDrawnAt(play, lastX, c.up ? last.second : last.first, 0.6f, c.up))
                << "nothing drawn where the craft died, at x " << lastX;
        }
    }
}

}  // namespace
