#pragma once
// The extra-life meter: mirrors its points on a slider and, at 300, empties
// and asks the stage manager for one more life.
#include "platform/core/ComponentType.hpp"
#include "platform/widgets/Slider.hpp"
#include "state/SharedState.hpp"

namespace stage {

class LifeRefillMgr final : public platform::Component, public state::LifeRefillMgrState {
public:
    static void describe(platform::TypeBuilder<LifeRefillMgr>& t);

    platform::CompRef<platform::Slider> thisSlder;
    platform::PrefabRef Prf_Txt_ExLfe;

    void start() override;
    void frame() override;

private:
    void ChkRefillVal();
};

}  // namespace stage
