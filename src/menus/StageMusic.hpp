#pragma once
// Starts a scene's own music, replacing whatever plays, muted when the
// player switched music off.
#include "platform/core/ComponentType.hpp"

namespace menus {

class StageMusic final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<StageMusic>& t);

    /// Set: this scene starts its own music; clear: the running music plays on.
    bool changTrack = false;
    /// The music object: an audio source tagged "GameMusic".
    platform::PrefabRef plyWhMusic;

    void start() override;

    void newTrack();

private:
    platform::ObjectRef thisMusic;
};

}  // namespace menus
