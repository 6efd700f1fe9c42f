#pragma once
// Drifts its object by an offset, once or back and forth without end.
#include "platform/core/ComponentType.hpp"

namespace effects {

class My_AutoMve final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<My_AutoMve>& t);

    /// Offset of the drift.
    float XmveAmnt = 0.f;
    float YmveAmnt = 0.f;
    /// Back and forth without end.
    bool Loope = false;
    /// Seconds of one drift.
    float tme = 0.f;
    /// Seconds before the drift starts.
    float dly = 0.f;

    void start() override;
};

}  // namespace effects
