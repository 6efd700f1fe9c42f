/*
 * Paints the widgets of a world and the panel of an overlay. Both paths convert reference units to
 * output pixels through the StageView, then fill rectangles, draw sprites or go through drawText.
 * Positions go through fromReference, while font sizes and spacings are multiplied by uiScale, so
 * a new measure needs one of the two.
 */
#include "platform/WidgetPainter.hpp"

#include <cmath>

#include "platform/Button.hpp"
#include "platform/Image.hpp"
#include "platform/Overlay.hpp"
#include "platform/Paint.hpp"
#include "platform/Renderer.hpp"
#include "platform/Slider.hpp"
#include "platform/TextLabel.hpp"
#include "platform/WidgetLayout.hpp"
#include "platform/World.hpp"

namespace platform {

// Centres the text vertically and places it sideways by `align`. In a box at x 100 and 200 wide, a
// text 50 wide starts at 175 centred, 100 left and 250 right. Text wider than the box is neither
// shrunk nor cut here.
void WidgetPainter::drawText(const std::string& font, float pixels, const std::string& text, int outline, TextAlign align,
                             const Rect& box, Color color) {
    int px = static_cast<int>(std::lround(pixels));
    auto r = texts_.render(font, px, text, outline, align);
    if (!r.texture) return;
    float w = static_cast<float>(r.w), h = static_cast<float>(r.h);
    float x = box.x + (box.w - w) * 0.5f;
    if (align == TextAlign::Left) x = box.x;
    if (align == TextAlign::Right) x = box.x + box.w - w;
    // Whole pixels keep small text sharp.
    drawTexture(renderer_, r.texture, Rect{std::round(x), std::round(box.y + (box.h - h) * 0.5f), w, h}, color);
}

void WidgetPainter::drawCanvases(const World& world, const StageView& view) {
    float ui = view.uiScale();
    // Widgets are painted in the order the layout returns them, so a later one covers an earlier
    // one. Within one object the image comes first, then the slider, then the label on top.
    for (const WidgetNode& node : layoutWidgets(world)) {
        Rect box = view.fromReference(node.rect);
        const SceneObject& o = *node.object;
        const Button* button = o.get<Button>();
        // The tint is mixed into the image and the slider's fill, not into the slider's back or
        // the label.
        Color tint = button && button->held() ? button->pressedTint : Color{};
        if (auto* image = o.get<Image>()) {
            Color c = tinted(image->color, tint);
            if (image->sprite.empty())
                fillRect(renderer_, box, c);
            else
                drawTexture(renderer_, sprites_.texture(image->sprite.name, box.w, box.h), box, c);
        }
        if (auto* slider = o.get<Slider>()) {
            fillRect(renderer_, box, slider->backColor);
            // A fraction outside 0 to 1 would draw the fill beyond the box or with a negative
            // width.
            float f = std::clamp(slider->fraction(), 0.f, 1.f);
            fillRect(renderer_, Rect{box.x, box.y, box.w * f, box.h}, tinted(slider->fillColor, tint));
        }
        if (auto* label = o.get<TextLabel>(); label && !label->text.empty()) {
            float px = label->fontSize * node.scale * ui;
            // One sixteenth of the text size, but at least one pixel: 40 px gives 2.5, rounded to
            // 3, and 6 px gives 0, raised to 1.
            int outline = label->outline ? std::max(1, static_cast<int>(std::lround(px / 16.f))) : 0;
            drawText(label->font, px, label->text, outline, label->align, box, label->color);
        }
    }
}

void WidgetPainter::drawOverlay(const OverlayContent& content, const StageView& view) {
    float ui = view.uiScale();
    // Darkens the whole view first, so the panel stands out from the game behind it.
    fillRect(renderer_, view.rect(), Color{0.f, 0.f, 0.f, 0.6f});
    Rect panel = view.fromReference(Rect{(Canvas::REFERENCE_WIDTH - PANEL_WIDTH) * 0.5f,
                                         (Canvas::REFERENCE_HEIGHT - PANEL_HEIGHT) * 0.5f, PANEL_WIDTH, PANEL_HEIGHT});
    fillRect(renderer_, panel, Color{0.08f, 0.11f, 0.2f, 0.96f});
    fillRect(renderer_, Rect{panel.x, panel.y, panel.w, 4.f * ui}, Color{0.95f, 0.75f, 0.2f, 1.f});
    float y = panel.y + 24.f * ui;
    float lineH = 34.f * ui;
    TextAlign center = TextAlign::Center, left = TextAlign::Left;
    drawText(Renderer::BOLD_FONT, 40.f * ui, content.title, 0, center, Rect{panel.x, y, panel.w, 52.f * ui},
             Color{1.f, 0.85f, 0.3f, 1.f});
    y += 72.f * ui;
    for (const std::string& line : content.lines) {
        // Lines that would reach into the bottom 50 units are dropped, because the closing hint
        // starts 44 units above the panel's edge.
        if (y + lineH > panel.y + panel.h - 50.f * ui) break;
        drawText(Renderer::REGULAR_FONT, 26.f * ui, line, 0, left, Rect{panel.x + 48.f * ui, y, panel.w - 96.f * ui, lineH},
                 Color{});
        y += lineH;
    }
    if (content.closable)
        drawText(Renderer::REGULAR_FONT, 20.f * ui, "Click or press Escape to close", 0, center,
                 Rect{panel.x, panel.y + panel.h - 44.f * ui, panel.w, 30.f * ui}, Color{0.7f, 0.75f, 0.85f, 1.f});
}

}  // namespace platform
