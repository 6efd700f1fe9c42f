#pragma once
// The 16:9 stage inside the window: where it sits in output pixels (letterboxed)
// and how world units and 1280x720 reference pixels map onto it.
#include <algorithm>

#include "platform/core/Math.hpp"
#include "platform/widgets/Canvas.hpp"

namespace platform {

/// An axis-aligned rectangle. In output pixels y grows down; in reference pixels y grows up.
struct Rect {
    float x = 0.f, y = 0.f, w = 0.f, h = 0.f;
    bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
    constexpr bool operator==(const Rect&) const = default;
};

class StageView {
public:
    static constexpr float ASPECT = Canvas::REFERENCE_WIDTH / Canvas::REFERENCE_HEIGHT;

    /// The largest 16:9 rectangle centred in an output of `width` x `height` pixels.
    static StageView fit(int width, int height) {
        float w = static_cast<float>(std::max(width, 1)), h = static_cast<float>(std::max(height, 1));
        float vw = std::min(w, h * ASPECT), vh = vw / ASPECT;
        return StageView(Rect{(w - vw) * 0.5f, (h - vh) * 0.5f, vw, vh});
    }
    explicit StageView(Rect view) : view_(view) {}

    /// The stage in output pixels.
    const Rect& rect() const { return view_; }
    /// Output pixels per reference pixel.
    float uiScale() const { return view_.w / Canvas::REFERENCE_WIDTH; }

    /// A reference-pixel rectangle (y up) in output pixels (y down).
    Rect fromReference(const Rect& r) const {
        float s = uiScale();
        return {view_.x + r.x * s, view_.y + (Canvas::REFERENCE_HEIGHT - r.y - r.h) * s, r.w * s, r.h * s};
    }
    /// An output pixel as a reference-pixel point (y up).
    Vec2 toReference(float px, float py) const {
        float s = uiScale();
        return {(px - view_.x) / s, Canvas::REFERENCE_HEIGHT - (py - view_.y) / s};
    }

    /// Output pixels per world unit for a camera showing 2 * `cameraSize` units of height.
    float pixelsPerUnit(float cameraSize) const { return view_.h / (2.f * std::max(cameraSize, 1e-4f)); }
    /// A world point as an output pixel, for a camera centred on `eye`.
    Vec2 fromWorld(Vec3 p, Vec3 eye, float cameraSize) const {
        float k = pixelsPerUnit(cameraSize);
        return {view_.x + view_.w * 0.5f + (p.x - eye.x) * k, view_.y + view_.h * 0.5f - (p.y - eye.y) * k};
    }

private:
    Rect view_;
};

}  // namespace platform
