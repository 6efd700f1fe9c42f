#pragma once
#include <cstdint>

#include "platform/core/ComponentType.hpp"

namespace enemies {

/// Spawns one bonus item of a random value where it stands.
class BnsPtSelec final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<BnsPtSelec>& t);

    platform::PrefabRef Prf_BnsPtObjec_5;
    platform::PrefabRef Prf_BnsPtObjec_10;
    platform::PrefabRef Prf_BnsPtObjec_20;
    platform::PrefabRef Prf_BnsPtObjec_30;

    void start() override;

private:
    platform::PrefabRef thsBnsPtObjec;
    int32_t rndSelec = 0;
};

}  // namespace enemies
