/*
 * Runs a ring of four timed steps: each shows its sprite and schedules the next, and the last
 * schedules the first. Only one step is pending at a time, started by start(). With sprChgeTme at
 * 0.1, a full round takes about 0.4 seconds.
 */
#include "effects/MyExplode.hpp"

#include "platform/render/SpriteView.hpp"

namespace effects {

void MyExplode::describe(platform::TypeBuilder<MyExplode>& t) {
    using Self = MyExplode;
    t.setting(RS_FIELD(spr_0))
        .setting(RS_FIELD(spr_1))
        .setting(RS_FIELD(spr_2))
        .setting(RS_FIELD(spr_3))
        .setting(RS_FIELD(sprChgeTme))
        .op(RS_OP(Sprit_0))
        .op(RS_OP(Sprit_1))
        .op(RS_OP(Sprit_2))
        .op(RS_OP(Sprit_3));
}

// The spawn sprite stays up for the first interval.
void MyExplode::start() { schedule(&MyExplode::Sprit_0, sprChgeTme); }

void MyExplode::Sprit_0() {
    show(spr_0);
    schedule(&MyExplode::Sprit_1, sprChgeTme);
}

void MyExplode::Sprit_1() {
    show(spr_1);
    schedule(&MyExplode::Sprit_2, sprChgeTme);
}

void MyExplode::Sprit_2() {
    show(spr_2);
    schedule(&MyExplode::Sprit_3, sprChgeTme);
}

void MyExplode::Sprit_3() {
    show(spr_3);
    schedule(&MyExplode::Sprit_0, sprChgeTme);
}

// Without a sprite view nothing is drawn, but the steps keep scheduling each other.
void MyExplode::show(const platform::SpriteRef& sprite) {
    if (auto* view = object().get<platform::SpriteView>()) view->sprite = sprite;
}

}  // namespace effects
