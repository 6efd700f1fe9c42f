/*
 * Hands the whole delay to the world once, at start, so no frame-by-frame countdown is needed.
 */
#include "effects/MyDelete.hpp"

#include "platform/core/World.hpp"

namespace effects {

void MyDelete::describe(platform::TypeBuilder<MyDelete>& t) {
    using Self = MyDelete;
    t.setting(RS_FIELD(destroyTime));
}

void MyDelete::start() { world().remove(object(), destroyTime); }

}  // namespace effects
