#pragma once
// Draws the canvases (images, sliders, text labels) and service overlays.
#include <string>

#include "platform/widgets/StageView.hpp"
#include "platform/widgets/TextLabel.hpp"
#include "platform/widgets/WidgetLayout.hpp"

namespace platform {

class Pen;
class SpriteCache;
class TextCache;
class World;
struct OverlayContent;
class FrameStats;

class WidgetPainter {
public:
    /// Draws with `pen` (the renderer's, which counts what is drawn).
    WidgetPainter(Pen& pen, SpriteCache& sprites, TextCache& texts) : pen_(pen), sprites_(sprites), texts_(texts) {}

    void drawCanvases(const World& world, const StageView& view);
    /// A panel in the middle of the stage, over a dimmed game unless it is
    /// small; or a banner along the bottom edge, or a notice line at the top.
    void drawOverlay(const OverlayContent& content, const StageView& view);
    /// The frame-time panel (F3): figures of the run and a graph of the last frames.
    void drawFrameStats(const FrameStats& stats, const StageView& view);

    /// Overlay panel sizes in reference pixels.
    static constexpr float PANEL_WIDTH = 760.f;
    static constexpr float PANEL_HEIGHT = 520.f;
    static constexpr float SMALL_PANEL_WIDTH = 520.f;
    static constexpr float SMALL_PANEL_HEIGHT = 240.f;

private:
    void drawStrip(const OverlayContent& content, const StageView& view);
    /// Draws `text` inside `box` (output pixels), vertically centred.
    void drawText(const std::string& font, float pixels, const std::string& text, int outline, TextAlign align,
                  const Rect& box, Color color);

    Pen& pen_;
    SpriteCache& sprites_;
    TextCache& texts_;
    WidgetLayout layout_;
};

}  // namespace platform
