#pragma once
#include <cstdint>

#include "platform/core/ComponentType.hpp"

namespace enemies {

/// An enemy gliding between four waypoints, picking the next one at random.
class Enemy3Mve final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<Enemy3Mve>& t);

    platform::ObjectRef Posi0;
    platform::ObjectRef Posi1;
    platform::ObjectRef Posi2;
    platform::ObjectRef Posi3;
    /// 1-second hops instead of 2-second ones.
    bool isFstMve = false;

    void start() override;

    /// One hop; schedules the next.
    void Mvement();

private:
    int32_t rndPosiSelec = 0;
    platform::ObjectRef thsPosi;
};

}  // namespace enemies
