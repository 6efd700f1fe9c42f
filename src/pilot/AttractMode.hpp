#pragma once
// On the title: after a while with no key or pointer touched, the demo stage
// plays by itself.
#include <string>

#include "platform/core/ComponentType.hpp"

namespace pilot {

class AttractMode final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<AttractMode>& t);

    /// Seconds without input before the demo starts.
    float idleTme = 20.f;
    /// The scene flown by the pilot; it carries a Pilot that returns here.
    std::string demoScene;

    void frame() override;

    /// Seconds before the demo starts that it is staged ahead.
    static constexpr float PREPARE_SECONDS = 2.f;

private:
    float idle_ = 0.f;
    bool asked_ = false;  // prepareScene called for this wait
};

}  // namespace pilot
