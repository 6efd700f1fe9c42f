// The editor's mouse: what a mouse does on the map, each also a key (Editor.cpp).
#include <algorithm>
#include <cmath>

#include "editor/Editor.hpp"
#include "editor/EditorTuning.hpp"
#include "editor/StageEdit.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/widgets/Canvas.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/WidgetLayout.hpp"

namespace editor {

using platform::MousePointer;
using platform::Vec2;
using platform::Vec3;

// Only widgets with an Image count as panel, so a press on bare text still reaches the map. The
// loop runs through every widget under the point instead of stopping at the first, because an icon
// may lie on a panel image that also matches.
bool Editor::onPanel(Vec2 at, std::optional<std::size_t>& icon) const {
    icon.reset();
    bool panel = false;
    for (const platform::WidgetNode& n : platform::layoutWidgets(world(), false)) {
        if (!n.rect.contains(at.x, at.y) || !n.object->peek<platform::Image>()) continue;
        panel = true;
        for (std::size_t i = 0; i < paletteIcons.size(); ++i)
            if (paletteIcons[i].get() == n.object) icon = i;
    }
    return panel;
}

Vec3 Editor::mapPoint(Vec2 at) const {
    const StageEdit& s = edit();
    // zoom is half the height of the view in world units. At zoom 5 the reference height spans 10
    // units, so a point half that height above the centre lands 5 units above view.y.
    const float unitsPerPixel = 2.f * s.zoom / platform::Canvas::REFERENCE_HEIGHT;
    Vec3 p{s.view.x + (at.x - platform::Canvas::REFERENCE_WIDTH / 2) * unitsPerPixel,
           s.view.y + (at.y - platform::Canvas::REFERENCE_HEIGHT / 2) * unitsPerPixel, 0.f};
    // Rounds each axis to the nearest multiple of the step: 1.3 steps becomes 1, 1.6 becomes 2.
    if (s.snap) {
        p.x = std::round(p.x / SNAP_STEP) * SNAP_STEP;
        p.y = std::round(p.y / SNAP_STEP) * SNAP_STEP;
    }
    return p;
}

void Editor::mouse() {
    const MousePointer& m = input().mouse();
    if (!m.seen()) return;
    StageEdit& s = edit();
    const Vec2 at = m.at();
    // Only the start of a press or a wheel turn is tested against the panels. A drag begun on the
    // map therefore goes on when it passes over a panel.
    const bool anyPress = m.pressed(MousePointer::LEFT) || m.pressed(MousePointer::RIGHT) ||
                          m.pressed(MousePointer::MIDDLE) || m.wheel() != 0.f;
    std::optional<std::size_t> icon;
    if (anyPress && onPanel(at, icon)) {
        if (icon && m.pressed(MousePointer::LEFT)) choose(*icon);
        return;
    }
    // The power makes one notch forward and one back cancel out, unless the clamp cut in between.
    if (m.wheel() != 0.f) s.zoom = std::clamp(s.zoom * std::pow(ZOOM_FACTOR, -m.wheel()), MIN_ZOOM, MAX_ZOOM);

    // Middle drag: the map follows the mouse.
    if (m.pressed(MousePointer::MIDDLE)) draggingView_ = true;
    if (draggingView_ && m.held(MousePointer::MIDDLE)) {
        const float unitsPerPixel = 2.f * s.zoom / platform::Canvas::REFERENCE_HEIGHT;
        // The view moves against the mouse, which keeps the same map point under it.
        s.view.x -= (at.x - lastMouse_.x) * unitsPerPixel;
        s.view.y -= (at.y - lastMouse_.y) * unitsPerPixel;
    }
    if (!m.held(MousePointer::MIDDLE)) draggingView_ = false;
    // Updated without a drag too, so that a new middle drag starts from the last position and the
    // view doesn't jump.
    lastMouse_ = at;

    if (m.pressed(MousePointer::RIGHT)) {
        // The cursor is set first because place() takes no point of its own.
        s.cursor = mapPoint(at);
        place();
    }
    if (m.pressed(MousePointer::LEFT)) {
        s.cursor = mapPoint(at);
        pick();
        // On what it picked, a drag carries it; on nothing, it draws a box.
        if (!selected_.empty()) {
            // Remembers where the drag began; refresh() shows the selection shifted by the
            // cursor's distance from here until carry() ends it on release.
            carryFrom_ = s.cursor;
            draggingSelection_ = true;
        } else {
            boxFrom_ = s.cursor;
            draggingBox_ = true;
        }
    }
    if ((draggingSelection_ || draggingBox_) && m.held(MousePointer::LEFT)) s.cursor = mapPoint(at);
    if (m.released(MousePointer::LEFT)) {
        if (draggingSelection_) carry();
        if (draggingBox_) {
            // A click that never left its starting point is no box and only clears the corner.
            // With snap on, a movement that rounds to the same grid point counts as such a click.
            if (boxFrom_ && (boxFrom_->x != s.cursor.x || boxFrom_->y != s.cursor.y))
                boxSelect();
            else
                boxFrom_.reset();
        }
        draggingSelection_ = draggingBox_ = false;
    }
}

}  // namespace editor
