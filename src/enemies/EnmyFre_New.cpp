/*
 * Launches a shot once, at start: the flags set in the scene pick rows of a table, and the rows
 * set the turn and push the body. After that the component only waits for a trigger contact with a
 * BLOCK object, which removes the shot.
 */
#include "enemies/EnmyFre_New.hpp"

#include "platform/core/World.hpp"
#include "state/Tags.hpp"

namespace enemies {

void EnmyFre_New::describe(platform::TypeBuilder<EnmyFre_New>& t) {
    using Self = EnmyFre_New;
    t.setting(RS_FIELD(Fre_L))
        .setting(RS_FIELD(Fre_U))
        .setting(RS_FIELD(Fre_UL))
        .setting(RS_FIELD(isEnmy4_UL))
        .setting(RS_FIELD(isEnmy4_DL))
        .setting(RS_FIELD(freFce))
        .shows(RS_FIELD(rigBdy));
}

void EnmyFre_New::start() {
    // Points the reference at this shot's own body; it has to precede the loop, which pushes
    // through it.
    rigBdy.object = object().ref();
    struct Launch {
        bool set;
        float zDegrees;
        platform::Vec2 push;
    };
    // Later flags win the picture's turn; every push adds up.
    const Launch launches[] = {
        {Fre_L, 270.f, {-2.f, 0.f}},       {Fre_U, 180.f, {0.f, 2.f}},       {Fre_UL, 225.f, {-2.f, 2.f}},
        {isEnmy4_DL, 300.f, {-2.f, -2.f}}, {isEnmy4_UL, 240.f, {-2.f, 2.f}},
    };
    for (const Launch& l : launches) {
        if (!l.set) continue;
        object().setRotation({0.f, 0.f, l.zDegrees});
        // With freFce 3, Fre_L turns the picture to 270 degrees and pushes by (-6, 0).
        if (auto* body = rigBdy.get()) body->push(l.push * freFce);
    }
}

void EnmyFre_New::triggerEnter(platform::SceneObject& other) {
    if (other.tag() == state::tags::BLOCK) world().remove(object());
}

}  // namespace enemies
