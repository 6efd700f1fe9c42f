#pragma once
#include "platform/core/ComponentType.hpp"

namespace enemies {

/// A fixed gun firing at random intervals, each decision followed by a shot
/// 1.01 s later (and, on double turrets, a second one half a second after).
class EnmyTurrt final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<EnmyTurrt>& t);

    platform::PrefabRef prf_EnmyFre;
    bool isDoubleFre = false;
    platform::ObjectRef SpnPos0;
    platform::ObjectRef SpnPos1;
    /// Shortest interval between decisions to fire, seconds; the longest is 3 s more.
    float MnSpnTme = 0.f;

    void frame() override;

    void Shot();
    void DbleShot();

private:
    void fireFrom(const platform::ObjectRef& muzzle);

    float tmr = 0.f;
    float nxtSpn = 0.f;
};

}  // namespace enemies
