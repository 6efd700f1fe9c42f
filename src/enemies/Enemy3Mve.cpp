#include "enemies/Enemy3Mve.hpp"

#include <array>

#include "platform/core/Random.hpp"
#include "platform/core/Services.hpp"
#include "platform/tweens/Tweens.hpp"

namespace enemies {

void Enemy3Mve::describe(platform::TypeBuilder<Enemy3Mve>& t) {
    using Self = Enemy3Mve;
    t.setting(RS_FIELD(Posi0))
        .setting(RS_FIELD(Posi1))
        .setting(RS_FIELD(Posi2))
        .setting(RS_FIELD(Posi3))
        .setting(RS_FIELD(isFstMve))
        .op(RS_OP(Mvement))
        .shows(RS_FIELD(thsPosi))
        .shows(RS_FIELD(rndPosiSelec));
}

void Enemy3Mve::start() { schedule(&Enemy3Mve::Mvement, 0.f); }

void Enemy3Mve::Mvement() {
    rndPosiSelec = services().random.range(0, 4);
    thsPosi = std::array{Posi0, Posi1, Posi2, Posi3}[static_cast<std::size_t>(rndPosiSelec)];
    float hop = isFstMve ? 1.f : 2.f;
    // The target is where the waypoint stands now; it is not followed if it moves.
    if (platform::SceneObject* target = thsPosi.get()) {
        platform::Vec3 p = target->position();
        tweens().moveTo(object(), {.x = p.x, .y = p.y, .z = p.z, .time = hop, .ease = platform::Ease::Linear});
    }
    // The next hop starts just after this one has arrived.
    schedule(&Enemy3Mve::Mvement, hop + 0.001f);
}

}  // namespace enemies
