/*
 * Draws the user interface: widget canvases, service overlays and the frame-time panel. Positions
 * reach output pixels in two ways that must agree: whole rectangles go through fromReference(),
 * while text sizes, margins and line widths are multiplied by uiScale(). Rectangles and pictures
 * go straight to the shared pen, and text takes the path through drawText() and the text cache.
 * Nothing is sorted by depth here, so the order of calls decides what covers what, and backgrounds
 * have to come before their contents.
 */
#include "platform/render/WidgetPainter.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "platform/core/FrameStats.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Paint.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/widgets/Button.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/Overlay.hpp"
#include "platform/widgets/Slider.hpp"
#include "platform/widgets/TextLabel.hpp"
#include "platform/widgets/WidgetLayout.hpp"

namespace platform {

// The text keeps the size it was rendered at: `box` only places it, and neither shrinks nor clips
// it. In a box at x 100 that is 200 wide, a text 80 wide starts at 100 (left), 160 (centre) or 220
// (right). A text wider than the box runs over its edges.
void WidgetPainter::drawText(const std::string& font, float pixels, const std::string& text, int outline,
                             TextAlign align, const Rect& box, Color color) {
    int px = static_cast<int>(std::lround(pixels));
    auto r = texts_.render(font, px, text, outline, align);
    // No texture comes back for an empty text, a font that could not be had or a picture past the
    // size limit.
    if (!r.texture) return;
    float w = static_cast<float>(r.w), h = static_cast<float>(r.h);
    float x = box.x + (box.w - w) * 0.5f;
    if (align == TextAlign::Left) x = box.x;
    if (align == TextAlign::Right) x = box.x + box.w - w;
    // Whole pixels keep small text sharp.
    drawTexture(pen_, r.texture, Rect{std::round(x), std::round(box.y + (box.h - h) * 0.5f), w, h}, color);
}

// Parts of one object are drawn in a fixed order, image, slider, then label, so a button's caption
// lies on its picture. The nodes themselves are drawn in the order the layout gives them.
void WidgetPainter::drawCanvases(const World& world, const StageView& view) {
    float ui = view.uiScale();
    const SceneObject* focused = world.focusedWidget();
    std::optional<Rect> focusRing;
    for (const WidgetNode& node : layout_.update(world.objects(), world.touchButtonsShown())) {
        Rect box = view.fromReference(node.rect);
        const SceneObject& o = *node.object;
        const Button* button = o.peek<Button>();
        // The pressed tint reaches the image and the slider's fill; the slider's background and
        // the label keep their own colours.
        Color tint = button && button->held() ? button->pressedTint : Color{};
        if (auto* image = o.peek<Image>()) {
            Color c = tinted(image->color, tint);
            // An image that names no sprite is a plain coloured rectangle; one whose sprite yields
            // no texture draws nothing.
            if (image->sprite.empty())
                fillRect(pen_, box, c);
            else if (SpriteCache::Picture picture = sprites_.picture(image->sprite.name, box.w, box.h, box.w, box.h);
                     picture.texture)
                drawTexture(pen_, picture.texture, box, c, 0.0, SDL_FLIP_NONE, picture.bands);
        }
        if (auto* slider = o.peek<Slider>()) {
            fillRect(pen_, box, slider->backColor);
            // Clamped so the fill stays inside the box: a fraction of 0.25 fills 50 pixels of a
            // box 200 wide.
            float f = std::clamp(slider->fraction(), 0.f, 1.f);
            fillRect(pen_, Rect{box.x, box.y, box.w * f, box.h}, tinted(slider->fillColor, tint));
        }
        if (auto* label = o.peek<TextLabel>(); label && !label->text.empty()) {
            float px = label->fontSize * node.scale * ui;
            // A sixteenth of the text size, but at least one pixel so that small text keeps its
            // outline: size 40 gives 2.5, rounded to 3, and size 6 gives 0, raised to 1.
            int outline = label->outline ? std::max(1, static_cast<int>(std::lround(px / 16.f))) : 0;
            // A column above 0 splits the text at its first colon into a caption and a value; a
            // text without a colon is drawn whole.
            std::size_t colon = label->column > 0.f ? label->text.find(':') : std::string::npos;
            if (colon == std::string::npos) {
                drawText(label->font, px, label->text, outline, label->align, box, label->color);
            } else {
                // With a box 400 wide at x 0, column 0.5 and text size 20, the split is at 200 and
                // the gap is 6: the caption ends at 194 and the value starts at 206. Values of
                // labels with equal boxes and settings thus line up.
                const float split = box.x + box.w * label->column, gap = px * 0.3f;
                std::size_t value = label->text.find_first_not_of(' ', colon + 1);
                drawText(label->font, px, label->text.substr(0, colon + 1), outline, TextAlign::Right,
                         Rect{box.x, box.y, split - gap - box.x, box.h}, label->color);
                // Nothing but spaces after the colon leaves the caption alone, and substr() must
                // not be given npos.
                if (value != std::string::npos)
                    drawText(label->font, px, label->text.substr(value), outline, TextAlign::Left,
                             Rect{split + gap, box.y, box.x + box.w - split - gap, box.h}, label->color);
            }
        }
        if (node.object == focused) focusRing = box;
    }
    // Also empty when the focused widget is not among the nodes laid out this time.
    if (!focusRing) return;
    // Drawn last, so a child caption never covers it.
    const float t = std::max(2.f, 5.f * ui), gap = 4.f * ui;
    // The four bars lie inside this enlarged rectangle. At a scale of 1 it reaches 4 pixels past
    // the widget and the bars are 5 thick, so they overlap the widget's edge by one pixel and
    // leave no gap.
    Rect r{focusRing->x - gap, focusRing->y - gap, focusRing->w + 2 * gap, focusRing->h + 2 * gap};
    const Color gold{1.f, 0.85f, 0.2f, 1.f};
    fillRect(pen_, Rect{r.x, r.y, r.w, t}, gold);
    fillRect(pen_, Rect{r.x, r.y + r.h - t, r.w, t}, gold);
    fillRect(pen_, Rect{r.x, r.y, t, r.h}, gold);
    fillRect(pen_, Rect{r.x + r.w - t, r.y, t, r.h}, gold);
}

// Handles both places outside the middle: the notice shows the first line and an optional progress
// bar, the banner shows the title, the first line and a close box.
void WidgetPainter::drawStrip(const OverlayContent& content, const StageView& view) {
    float ui = view.uiScale();
    const Color gold{1.f, 0.85f, 0.3f, 1.f}, grey{0.7f, 0.75f, 0.85f, 1.f};
    if (content.place == OverlayContent::Place::Notice) {
        // A line under the top edge, between the score and the pause button.
        Rect box = view.fromReference(Rect{NoticeArea::X, NoticeArea::Y, NoticeArea::W, NoticeArea::H});
        fillRect(pen_, box, Color{0.f, 0.f, 0.f, 0.7f});
        // front() on an empty list is undefined, so a notice without lines uses an empty text,
        // which draws nothing.
        std::string line = content.lines.empty() ? std::string() : content.lines.front();
        drawText(Renderer::REGULAR_FONT, 20.f * ui, line, 0, TextAlign::Center, box, Color{});
        if (content.progress) {
            Rect bar = view.fromReference(Rect{NoticeArea::X, NoticeArea::Y, NoticeArea::W, NoticeArea::BAR_H});
            fillRect(pen_, bar, Color{1.f, 1.f, 1.f, 0.25f});
            // Narrowed only after the faint track was drawn at full width; progress of 0.25 then
            // colours the left quarter gold.
            bar.w *= std::clamp(*content.progress, 0.f, 1.f);
            fillRect(pen_, bar, gold);
        }
        return;
    }
    Rect box = view.fromReference(Rect{BannerArea::X, BannerArea::Y, BannerArea::W, BannerArea::H});
    fillRect(pen_, box, Color{0.08f, 0.11f, 0.2f, 1.f});
    fillRect(pen_, Rect{box.x, box.y, box.w, 3.f * ui}, gold);
    // Starts 40 units before the right edge and is 30 wide, leaving 10. The text boxes below end
    // 46 before that edge, clear of this one.
    Rect close{box.x + box.w - 40.f * ui, box.y + 13.f * ui, 30.f * ui, 30.f * ui};
    fillRect(pen_, close, Color{1.f, 1.f, 1.f, 0.15f});
    drawText(Renderer::BOLD_FONT, 22.f * ui, "X", 0, TextAlign::Center, close, grey);
    const float margin = 14.f * ui;
    drawText(Renderer::BOLD_FONT, 20.f * ui, content.title, 0, TextAlign::Left,
             Rect{box.x + margin, box.y + 3.f * ui, box.w - 60.f * ui, 24.f * ui}, gold);
    if (!content.lines.empty())
        drawText(Renderer::REGULAR_FONT, 17.f * ui, content.lines.front(), 0, TextAlign::Left,
                 Rect{box.x + margin, box.y + 27.f * ui, box.w - 60.f * ui, 26.f * ui}, Color{});
}

void WidgetPainter::drawOverlay(const OverlayContent& content, const StageView& view) {
    if (content.place != OverlayContent::Place::Middle) return drawStrip(content, view);
    float ui = view.uiScale();
    // These sizes are in reference units and are centred there, before the conversion to output
    // pixels.
    float pw = content.small ? SMALL_PANEL_WIDTH : PANEL_WIDTH, ph = content.small ? SMALL_PANEL_HEIGHT : PANEL_HEIGHT;
    if (!content.small) fillRect(pen_, view.rect(), Color{0.f, 0.f, 0.f, 0.6f});
    Rect panel =
        view.fromReference(Rect{(Canvas::REFERENCE_WIDTH - pw) * 0.5f, (Canvas::REFERENCE_HEIGHT - ph) * 0.5f, pw, ph});
    fillRect(pen_, panel, Color{0.08f, 0.11f, 0.2f, 1.f});
    fillRect(pen_, Rect{panel.x, panel.y, panel.w, 4.f * ui}, Color{0.95f, 0.75f, 0.2f, 1.f});
    const Color gold{1.f, 0.85f, 0.3f, 1.f}, grey{0.7f, 0.75f, 0.85f, 1.f};
    if (content.small && content.closable) {
        Rect box{panel.x + panel.w - 44.f * ui, panel.y + 12.f * ui, 32.f * ui, 32.f * ui};
        fillRect(pen_, box, Color{1.f, 1.f, 1.f, 0.15f});
        drawText(Renderer::BOLD_FONT, 24.f * ui, "X", 0, TextAlign::Center, box, grey);
    }
    // `y` is the cursor for everything below: title, lines and table rows each start where the
    // part above left it.
    float y = panel.y + 24.f * ui;
    const float lineH = (content.dense ? 25.f : 34.f) * ui, margin = 48.f * ui,
                textSize = (content.dense ? 20.f : 26.f) * ui;
    drawText(Renderer::BOLD_FONT, 40.f * ui, content.title, 0, TextAlign::Center, Rect{panel.x, y, panel.w, 52.f * ui},
             gold);
    y += 72.f * ui;
    const float textW = panel.w - 2.f * margin;
    for (const std::string& line : content.lines) {
        // Keeps the last 50 units free, where a large closable panel has its hint. At a scale of 1
        // in a panel 520 high, lines run from 96 to 470, room for 11 normal or 14 dense ones; the
        // rest are left out.
        if (y + lineH > panel.y + panel.h - 50.f * ui) break;
        drawText(Renderer::REGULAR_FONT, textSize, line, 0, TextAlign::Left, Rect{panel.x + margin, y, textW, lineH},
                 Color{});
        y += lineH;
    }
    // Rows share the space with the lines above, so a panel already filled by lines shows no rows.
    for (std::size_t r = 0; r < content.cells.size(); ++r) {
        const std::vector<std::string>& row = content.cells[r];
        if (y + lineH > panel.y + panel.h - 50.f * ui) break;
        // `marked` may be shorter than `cells`; rows past its end count as unmarked.
        const Color ink = r < content.marked.size() && content.marked[r] ? gold : Color{};
        // Cells in columns, so names of any width keep the scores lined up.
        float left = 0.f;
        // Stops at the shorter of the two lists, so a cell without a column is not drawn.
        for (std::size_t i = 0; i < row.size() && i < content.columns.size(); ++i) {
            const OverlayContent::Column& col = content.columns[i];
            float gap = left > 0.f && !col.alignRight ? 16.f * ui : 0.f;
            // Column edges are fractions of the text width. With a width of 664 and edges at 0.1
            // and 0.6, a left-aligned second cell starts at 66.4 plus the gap of 16 and still ends
            // at 398.4.
            Rect cellBox{panel.x + margin + left * textW + gap, y, (col.right - left) * textW - gap, lineH};
            drawText(Renderer::REGULAR_FONT, textSize, row[i], 0, col.alignRight ? TextAlign::Right : TextAlign::Left,
                     cellBox, ink);
            left = col.right;
        }
        y += lineH;
    }
    if (content.closable && !content.small)
        drawText(Renderer::REGULAR_FONT, 20.f * ui, "Click or press Escape to close", 0, TextAlign::Center,
                 Rect{panel.x, panel.y + panel.h - 44.f * ui, panel.w, 30.f * ui}, grey);
}

void WidgetPainter::drawFrameStats(const FrameStats& stats, const StageView& view) {
    // A small panel at the left, in the colours of the game's own panels.
    float ui = view.uiScale();
    const Rect& v = view.rect();
    Rect panel{v.x + 16.f * ui, v.y + 120.f * ui, 420.f * ui, 250.f * ui};  // below the score line
    fillRect(pen_, panel, Color{0.08f, 0.11f, 0.2f, 0.88f});
    fillRect(pen_, Rect{panel.x, panel.y, panel.w, 4.f * ui}, Color{0.95f, 0.75f, 0.2f, 1.f});
    const Color gold{1.f, 0.85f, 0.3f, 1.f}, grey{0.7f, 0.75f, 0.85f, 1.f};
    float x = panel.x + 16.f * ui, w = panel.w - 32.f * ui, y = panel.y + 12.f * ui;
    // Budget and recent work come in seconds and are converted here, while workMs() and periodMs()
    // are printed as they come.
    double budgetMs = stats.lastBudget() * 1000.0;
    drawText(Renderer::BOLD_FONT, 26.f * ui, fmt::format("{:.0f} fps", stats.fps()), 0, TextAlign::Left,
             Rect{x, y, w, 32.f * ui}, gold);
    drawText(Renderer::REGULAR_FONT, 18.f * ui, fmt::format("budget {:.2f} ms", budgetMs), 0, TextAlign::Right,
             Rect{x, y, w, 32.f * ui}, grey);
    y += 36.f * ui;
    const std::string lines[] = {
        fmt::format("work  p50 {:.3f}  p99 {:.3f}  max {:.2f} ms", stats.workMs(0.5), stats.workMs(0.99),
                    stats.workMs(1.0)),
        fmt::format("period  p50 {:.3f}  p99 {:.3f} ms", stats.periodMs(0.5), stats.periodMs(0.99)),
        fmt::format("over budget {} ({} outside loads) of {}", stats.overBudget(), stats.overBudgetOutsideLoads(),
                    stats.frames()),
    };
    // Three lines move `y` from 48 to 126 units below the panel's top. The graph takes what is
    // left, 106 units, so another line makes it 26 shorter.
    for (const std::string& line : lines) {
        drawText(Renderer::REGULAR_FONT, 18.f * ui, line, 0, TextAlign::Left, Rect{x, y, w, 24.f * ui}, Color{});
        y += 26.f * ui;
    }
    // The last frames' work as bars against the budget line, which sits at
    // two thirds of the graph's height; longer frames are clipped, in red.
    Rect graph{x, y + 6.f * ui, w, panel.y + panel.h - y - 18.f * ui};
    fillRect(pen_, graph, Color{0.f, 0.f, 0.f, 0.35f});
    // A third from the top is two thirds from the bottom, the same share the bar heights use
    // below; change both together.
    float budgetY = graph.y + graph.h / 3.f;
    float barW = graph.w / static_cast<float>(FrameStats::RECENT);
    for (std::size_t i = 0; i < FrameStats::RECENT; ++i) {
        double ms = stats.recentWork(i) * 1000.0;
        // With a budget of 10 ms, 5 ms of work fills a third of the graph, 10 ms reaches the line
        // and 15 ms fills it. A budget of zero would divide by zero, so the height is then 0.
        float h = budgetMs > 0 ? static_cast<float>(ms / budgetMs) * (graph.h * 2.f / 3.f) : 0.f;
        bool over = ms > budgetMs;
        h = std::min(h, graph.h);
        // Any work at all shows as at least one pixel.
        if (h < 1.f && ms > 0) h = 1.f;
        fillRect(pen_, Rect{graph.x + static_cast<float>(i) * barW, graph.y + graph.h - h, std::max(barW, 1.f), h},
                 over ? Color{0.95f, 0.3f, 0.25f, 1.f} : Color{0.45f, 0.85f, 0.55f, 1.f});
    }
    // Drawn after the bars so that tall ones do not hide it.
    fillRect(pen_, Rect{graph.x, budgetY, graph.w, std::max(1.f, 1.5f * ui)}, gold);
}

}  // namespace platform
