#include "platform/render/WidgetPainter.hpp"

#include <cmath>
#include <optional>

#include "platform/widgets/Button.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/Overlay.hpp"
#include "platform/render/Paint.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/widgets/Slider.hpp"
#include "platform/widgets/TextLabel.hpp"
#include "platform/widgets/WidgetLayout.hpp"
#include "platform/core/World.hpp"

namespace platform {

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
    const SceneObject* focused = world.focus().focused();
    std::optional<Rect> focusRing;
    for (const WidgetNode& node : layoutWidgets(world)) {
        Rect box = view.fromReference(node.rect);
        const SceneObject& o = *node.object;
        const Button* button = o.get<Button>();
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
            float f = std::clamp(slider->fraction(), 0.f, 1.f);
            fillRect(renderer_, Rect{box.x, box.y, box.w * f, box.h}, tinted(slider->fillColor, tint));
        }
        if (auto* label = o.get<TextLabel>(); label && !label->text.empty()) {
            float px = label->fontSize * node.scale * ui;
            int outline = label->outline ? std::max(1, static_cast<int>(std::lround(px / 16.f))) : 0;
            drawText(label->font, px, label->text, outline, label->align, box, label->color);
        }
        if (node.object == focused) focusRing = box;
    }
    if (!focusRing) return;
    // Drawn last, so a child caption never covers it.
    const float t = std::max(2.f, 5.f * ui), gap = 4.f * ui;
    Rect r{focusRing->x - gap, focusRing->y - gap, focusRing->w + 2 * gap, focusRing->h + 2 * gap};
    const Color gold{1.f, 0.85f, 0.2f, 1.f};
    fillRect(renderer_, Rect{r.x, r.y, r.w, t}, gold);
    fillRect(renderer_, Rect{r.x, r.y + r.h - t, r.w, t}, gold);
    fillRect(renderer_, Rect{r.x, r.y, t, r.h}, gold);
    fillRect(renderer_, Rect{r.x + r.w - t, r.y, t, r.h}, gold);
}

void WidgetPainter::drawStrip(const OverlayContent& content, const StageView& view) {
    float ui = view.uiScale();
    const Color gold{1.f, 0.85f, 0.3f, 1.f}, grey{0.7f, 0.75f, 0.85f, 1.f};
    if (content.place == OverlayContent::Place::Notice) {
        // A line under the top edge, between the score and the pause button.
        Rect box = view.fromReference(Rect{340.f, Canvas::REFERENCE_HEIGHT - 150.f, 600.f, 40.f});
        fillRect(renderer_, box, Color{0.f, 0.f, 0.f, 0.7f});
        std::string line = content.lines.empty() ? std::string() : content.lines.front();
        drawText(Renderer::REGULAR_FONT, 20.f * ui, line, 0, TextAlign::Center, box, Color{});
        return;
    }
    Rect box = view.fromReference(Rect{BannerArea::X, BannerArea::Y, BannerArea::W, BannerArea::H});
    fillRect(renderer_, box, Color{0.08f, 0.11f, 0.2f, 1.f});
    fillRect(renderer_, Rect{box.x, box.y, box.w, 3.f * ui}, gold);
    Rect close{box.x + box.w - 40.f * ui, box.y + 14.f * ui, 30.f * ui, 30.f * ui};
    fillRect(renderer_, close, Color{1.f, 1.f, 1.f, 0.15f});
    drawText(Renderer::BOLD_FONT, 22.f * ui, "X", 0, TextAlign::Center, close, grey);
    const float margin = 14.f * ui;
    drawText(Renderer::BOLD_FONT, 20.f * ui, content.title, 0, TextAlign::Left,
             Rect{box.x + margin, box.y + 4.f * ui, box.w - 60.f * ui, 26.f * ui}, gold);
    if (!content.lines.empty())
        drawText(Renderer::REGULAR_FONT, 17.f * ui, content.lines.front(), 0, TextAlign::Left,
                 Rect{box.x + margin, box.y + 30.f * ui, box.w - 60.f * ui, 28.f * ui}, Color{});
}

void WidgetPainter::drawOverlay(const OverlayContent& content, const StageView& view) {
    if (content.place != OverlayContent::Place::Middle) return drawStrip(content, view);
    float ui = view.uiScale();
    float pw = content.small ? SMALL_PANEL_WIDTH : PANEL_WIDTH, ph = content.small ? SMALL_PANEL_HEIGHT : PANEL_HEIGHT;
    if (!content.small) fillRect(renderer_, view.rect(), Color{0.f, 0.f, 0.f, 0.6f});
    Rect panel = view.fromReference(
        Rect{(Canvas::REFERENCE_WIDTH - pw) * 0.5f, (Canvas::REFERENCE_HEIGHT - ph) * 0.5f, pw, ph});
    fillRect(renderer_, panel, Color{0.08f, 0.11f, 0.2f, 1.f});
    fillRect(renderer_, Rect{panel.x, panel.y, panel.w, 4.f * ui}, Color{0.95f, 0.75f, 0.2f, 1.f});
    const Color gold{1.f, 0.85f, 0.3f, 1.f}, grey{0.7f, 0.75f, 0.85f, 1.f};
    if (content.small && content.closable) {
        Rect box{panel.x + panel.w - 44.f * ui, panel.y + 12.f * ui, 32.f * ui, 32.f * ui};
        fillRect(renderer_, box, Color{1.f, 1.f, 1.f, 0.15f});
        drawText(Renderer::BOLD_FONT, 24.f * ui, "X", 0, TextAlign::Center, box, grey);
    }
    float y = panel.y + 24.f * ui;
    const float lineH = 34.f * ui, margin = 48.f * ui;
    drawText(Renderer::BOLD_FONT, 40.f * ui, content.title, 0, TextAlign::Center, Rect{panel.x, y, panel.w, 52.f * ui}, gold);
    y += 72.f * ui;
    const float textW = panel.w - 2.f * margin;
    for (const std::string& line : content.lines) {
        if (y + lineH > panel.y + panel.h - 50.f * ui) break;
        drawText(Renderer::REGULAR_FONT, 26.f * ui, line, 0, TextAlign::Left, Rect{panel.x + margin, y, textW, lineH},
                 Color{});
        y += lineH;
    }
    for (const std::vector<std::string>& row : content.cells) {
        if (y + lineH > panel.y + panel.h - 50.f * ui) break;
        // Cells in columns, so names of any width keep the scores lined up.
        float left = 0.f;
        for (std::size_t i = 0; i < row.size() && i < content.columns.size(); ++i) {
            const OverlayContent::Column& col = content.columns[i];
            float gap = left > 0.f && !col.alignRight ? 16.f * ui : 0.f;
            Rect cellBox{panel.x + margin + left * textW + gap, y, (col.right - left) * textW - gap, lineH};
            drawText(Renderer::REGULAR_FONT, 26.f * ui, row[i], 0, col.alignRight ? TextAlign::Right : TextAlign::Left,
                     cellBox, Color{});
            left = col.right;
        }
        y += lineH;
    }
    if (content.closable && !content.small)
        drawText(Renderer::REGULAR_FONT, 20.f * ui, "Click or press Escape to close", 0, TextAlign::Center,
                 Rect{panel.x, panel.y + panel.h - 44.f * ui, panel.w, 30.f * ui}, grey);
}

}  // namespace platform
