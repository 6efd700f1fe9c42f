#include "effects/ParaScroll.hpp"

#include "platform/render/SpriteView.hpp"

namespace effects {

void ParaScroll::describe(platform::TypeBuilder<ParaScroll>& t) {
    using Self = ParaScroll;
    t.setting(RS_FIELD(camer))
        .setting(RS_FIELD(paraFx))
        .setting(RS_FIELD(restLenth))
        .shows(RS_FIELD(lengt))
        .shows(RS_FIELD(StatPosit));
}

void ParaScroll::start() {
    StatPosit = object().position().x;
    if (auto* view = object().get<platform::SpriteView>()) lengt = view->bounds().extents.x * 2.f;
}

void ParaScroll::frame() {
    platform::SceneObject* cam = camer.get();
    if (!cam) return;
    float c = cam->position().x;
    platform::Vec3 p = object().position();
    object().setPosition({c * paraFx + StatPosit, p.y, p.z});
    // Placed first, so the jump shows from the next frame on. Ahead once the
    // camera has run a width past the layer; back, by as much, once it has
    // come back (the glide to a checkpoint) so far that the copies would
    // leave a gap behind it.
    float run = c * (1.f - paraFx), jump = lengt * static_cast<float>(restLenth);
    if (run > StatPosit + lengt)
        StatPosit += jump;
    else if (run < StatPosit + lengt - jump)
        StatPosit -= jump;
}

}  // namespace effects
