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

template <bool ZERO_ALLOWED>
struct SettingCodec<PhysicsAmount<ZERO_ALLOWED>> {
    static constexpr const char* kind = "float";
    static void read(const json& j, PhysicsAmount<ZERO_ALLOWED>& out, LoadContext& ctx, const std::string& path) {
        float v = 0.f;
        std::size_t before = ctx.errorCount();
        SettingCodec<float>::read(j, v, ctx, path);
        if (ctx.errorCount() != before) return;
        if (ZERO_ALLOWED ? v < 0.f : !(v > 0.f))
            return ctx.expected(path, ZERO_ALLOWED ? "number not below 0" : "number above 0", j);
        out = v;
    }
};

}  // namespace platform
