#pragma once
// Spins its object about the vertical axis for as long as it exists.
#include "platform/core/ComponentType.hpp"

namespace effects {

class Rotor final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<Rotor>& t);

    /// Seconds for one full turn.
    float roteTme = 0.f;

    void start() override;
};

}  // namespace effects
