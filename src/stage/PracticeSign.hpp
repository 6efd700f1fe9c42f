#pragma once
// The HUD's "PRACTICE": shows only while the run is a practice run.
#include "platform/core/ComponentType.hpp"

namespace stage {

class PracticeSign final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<PracticeSign>& t);

    void start() override;
};

}  // namespace stage
