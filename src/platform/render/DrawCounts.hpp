#pragma once
// What one drawn frame cost the renderer: how many copies and fills it made
// and how much of the stage they covered, in output pixels inside the view.
#include <cstdint>

namespace platform {

struct DrawCounts {
    uint32_t copies = 0;
    uint32_t fills = 0;
    /// Copies the renderer flipped or turned itself when drawing them (SDL's
    /// software renderer makes a temporary picture for each).
    uint32_t turned = 0;
    double copiedPixels = 0;
    double filledPixels = 0;
    /// Output pixels of the stage (the letterboxed view).
    double viewPixels = 0;

    /// Copied and filled area in screens of the view: 1.0 writes every pixel once.
    double screens() const { return viewPixels > 0 ? (copiedPixels + filledPixels) / viewPixels : 0.0; }
};

}  // namespace platform
