#pragma once
// A timed screen such as the splash: shows a loading text after 5 seconds
// and moves on to the next scene after a set time.
#include "platform/core/ComponentType.hpp"

namespace menus {

class ScreenMang final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<ScreenMang>& t);

    /// Seconds from start until the next scene loads.
    float time = 0.f;
    /// The scene to load.
    std::string sceneString;
    /// Hidden at start, shown after 5 seconds.
    platform::ObjectRef TEXT_Loading;

    void start() override;

    void loadScene();
    void loadingText();
};

}  // namespace menus
