#pragma once
// Lets a backdrop drift slowly left, once.
#include "platform/core/ComponentType.hpp"

namespace effects {

class BGmve final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<BGmve>& t);

    void start() override;
};

}  // namespace effects
