#pragma once
// Applies the accuracy bonus of the stage clear: shows it and adds it to the
// score and the extra-life meter. Sits on an object first shown at the clear.
#include "platform/core/ComponentType.hpp"
#include "platform/widgets/TextLabel.hpp"
#include "state/SharedState.hpp"

namespace stage {

class StgBns final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<StgBns>& t);

    platform::CompRef<platform::TextLabel> Text01;

    void start() override;
};

}  // namespace stage
