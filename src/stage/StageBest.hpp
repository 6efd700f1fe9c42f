#pragma once
// Each stage's own bests, kept on the machine: the points a run scored in the
// stage (its accuracy bonus included) and its best accuracy bonus. Marks the
// stage reached when it starts, and when the clear text shows, keeps what was
// beaten and says "NEW STAGE BEST" under it.
#include <string>

#include "platform/core/ComponentType.hpp"
#include "platform/widgets/TextLabel.hpp"

namespace stage {

class StageBest final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<StageBest>& t);

    /// The stage-clear text; its showing is the clear.
    platform::ObjectRef Tx_Cler;
    /// Under the clear text: "NEW STAGE BEST" when a best was beaten, else empty.
    platform::CompRef<platform::TextLabel> TEXT_NewBest;

    void start() override;
    void lateFrame() override;

private:
    int32_t startScore_ = 0;
    bool kept_ = false;
};

}  // namespace stage
