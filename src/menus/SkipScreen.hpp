#pragma once
// A timed screen the player may cut short: any key, pad button or click goes
// on to the next scene at once (the splash).
#include "platform/core/ComponentType.hpp"

namespace menus {

class SkipScreen final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<SkipScreen>& t);

    /// The scene a key or click goes to.
    std::string sceneName;

    void frame() override;

private:
    bool skipped_ = false;
};

}  // namespace menus
