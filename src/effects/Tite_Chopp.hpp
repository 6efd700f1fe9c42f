#pragma once
// Bobs its object up and down without end.
#include "platform/core/ComponentType.hpp"

namespace effects {

class Tite_Chopp final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<Tite_Chopp>& t);

    void start() override;
};

}  // namespace effects
