#pragma once
// A popup text that fades while it flies off.
#include "platform/core/ComponentType.hpp"

namespace effects {

class TEXT_FlyUp final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<TEXT_FlyUp>& t);

    /// Straight up; with neither flag the text flies up and to the left.
    bool flyUp = false;
    /// Straight down.
    bool flyDown = false;

    void start() override;
};

}  // namespace effects
