#pragma once
// Physics amounts a scene file must keep within bounds: a mass or a radius is
// positive, a drag is not negative. Box2D only asserts on them, so a bad value
// is a load error at its setting. In code they read and write as floats.
#include <string>

#include "platform/core/Settings.hpp"

namespace platform {

template <bool ZERO_ALLOWED>
struct PhysicsAmount {
    float value = 0.f;
    constexpr PhysicsAmount(float v = 0.f) : value(v) {}
    constexpr operator float() const { return value; }
};

using PositiveAmount = PhysicsAmount<false>;
using NonNegativeAmount = PhysicsAmount<true>;

/// Read as a float, then checked against the bound; written as a float.
template <bool ZERO_ALLOWED>
struct CodecFor<PhysicsAmount<ZERO_ALLOWED>> {
    static const FieldCodec& get();
};

}  // namespace platform
