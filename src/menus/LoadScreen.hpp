#pragma once
// A menu button that clicks, squeezes and re-inflates, then loads its scene.
#include "platform/core/ComponentType.hpp"

namespace menus {

class LoadScreen final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<LoadScreen>& t);

    /// The scene to load.
    std::string sceneName;
    /// Click sound, spawned in place on a press.
    platform::PrefabRef SFX_PressedButton;

    /// The button's press: loads `sceneName` 0.75 seconds later.
    void loadScene();
    void LodNw();
};

}  // namespace menus
