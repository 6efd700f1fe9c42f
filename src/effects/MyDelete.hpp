#pragma once
// Removes its object a set time after start.
#include "platform/core/ComponentType.hpp"

namespace effects {

class MyDelete final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<MyDelete>& t);

    /// Seconds from start until the object goes.
    float destroyTime = 0.f;

    void start() override;
};

}  // namespace effects
