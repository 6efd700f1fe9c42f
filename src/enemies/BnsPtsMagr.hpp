#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/ComponentType.hpp"

namespace enemies {

/// Fills half of the stage's place markers ("BnsPtPosi") with bonus items of
/// random value, each marker used at most once.
class BnsPtsMagr final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<BnsPtsMagr>& t);

    /// The markers found at start.
    std::vector<platform::ObjectRef> BnsPtPosi;
    /// The places still free: the stored ones, then the markers found at start.
    std::vector<platform::ObjectRef> BnsPtPosiList;
    platform::PrefabRef Prf_BnsPtObjec_5;
    platform::PrefabRef Prf_BnsPtObjec_10;
    platform::PrefabRef Prf_BnsPtObjec_20;
    platform::PrefabRef Prf_BnsPtObjec_30;

    void start() override;

private:
    int32_t BnsObjecAmont = 0;
    int32_t rndSelec = 0;
    int32_t BnsObjecCntr = 0;
    platform::ObjectRef thsBnsObjPosi;
    platform::PrefabRef thsBnsPtObjec;
};

}  // namespace enemies
