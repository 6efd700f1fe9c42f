#include "editor/EditorView.hpp"

#include <cmath>

#include "platform/core/World.hpp"
#include "platform/render/Picking.hpp"
#include "platform/render/SpriteView.hpp"
#include "platform/scene/SceneLoader.hpp"

namespace editor {

using platform::SceneObject;
using platform::SpriteView;
using platform::Vec3;

namespace {

// Drawn over the whole stage, the cursor on top.
constexpr int32_t GRID_LAYER = 900, FRAME_LAYER = 901, OUTLINE_LAYER = 902, CURSOR_LAYER = 903;
constexpr float GRID_TILE = 10.f;
constexpr float CURSOR_SIZE = 0.7f;
constexpr float MARKER_SIZE = 0.6f;
/// The game's view: 10 units tall, as wide as the 16:9 canvas.
constexpr float VIEW_HEIGHT = 10.f, VIEW_WIDTH = VIEW_HEIGHT * 16.f / 9.f;
// Bounds the walk through nested "children" lists: pictures at depth 16 are still drawn, those
// below are left out.
constexpr int MAX_CHILD_DEPTH = 16;

}  // namespace

SceneObject& EditorView::make(const char* name) { return world_.create(name); }

// A reference whose object is already gone reads as null and is passed over.
void EditorView::clear(std::vector<platform::ObjectRef>& objects) {
    for (auto& r : objects)
        if (SceneObject* o = r.get()) world_.remove(*o);
    objects.clear();
}

void EditorView::addSprite(SceneObject& to, const platform::SpriteRef& sprite, Vec3 size, int32_t layer) {
    SpriteView& s = to.add<SpriteView>();
    s.sprite = sprite;
    s.size = size;
    s.layer = layer;
}

// The incoming `scale` is the product of the scales above `from`; from's own is multiplied in
// before its sprites and children use it. With a root scaled by 2 and a child at x 3 scaled by
// 0.5, the child's offset is 6 and its sprites are drawn at scale 1. The root's own position is
// not used, and an inactive object cuts off its whole branch.
void EditorView::addSprites(SceneObject& to, const SceneObject& from, Vec3 offset, Vec3 scale) {
    if (!from.activeSelf()) return;
    scale = scale.scaled(from.localScale());
    for (auto& c : from.components())
        if (auto* sv = dynamic_cast<const SpriteView*>(c.get()); sv && sv->shown) {
            SpriteView& copy = to.add<SpriteView>(*sv);
            copy.offset = sv->offset.scaled(scale) + offset;
            // A negative scale mirrors the offset, but the size has to stay positive.
            copy.size = {sv->size.x * std::fabs(scale.x), sv->size.y * std::fabs(scale.y), 0.f};
        }
    for (auto& child : from.children())
        if (SceneObject* c = child.get()) addSprites(to, *c, offset + c->localPosition().scaled(scale), scale);
}

bool EditorView::addSpritesFromData(SceneObject& to, const json& desc, Vec3 offset, int depth) {
    bool any = false;
    const platform::ComponentType* type = world_.registry().find(SpriteView::TYPE_NAME);
    if (desc.contains("components") && desc["components"].is_array())
        for (const json& c : desc["components"]) {
            if (!c.is_object() || c.value("type", "") != SpriteView::TYPE_NAME) continue;
            auto& sv = static_cast<SpriteView&>(world_.addComponent(to, *type));
            // The settings are read first, since the offset added next builds on the one they
            // give.
            platform::SceneLoader(world_).readSettings(sv, c, "", "");
            sv.offset = sv.offset + offset;
            any = true;
        }
    // The recursive call comes before `|| any`; the other way round, the first picture found would
    // keep later children from being drawn.
    if (depth < MAX_CHILD_DEPTH && desc.contains("children") && desc["children"].is_array())
        for (const json& child : desc["children"])
            if (child.is_object()) any = addSpritesFromData(to, child, offset + positionOf(child), depth + 1) || any;
    return any;
}

void EditorView::rebuild(const json& stage) {
    clear(standIns_);
    placeholders_ = 0;
    for (const json& desc : objectsOf(stage)) {
        SceneObject& o = make("standIn");
        Vec3 p = positionOf(desc);
        o.setPosition({p.x, p.y, 0.f});
        standIns_.push_back(o.ref());
        if (!onMap(desc)) {
            o.setActive(false);
            continue;
        }
        bool drawn = false;
        if (desc.contains("prefab") && desc["prefab"].is_string()) {
            platform::LoadErrors errors;
            auto prefab = world_.prefab(desc["prefab"].get<std::string>(), errors);
            if (prefab && prefab->valid && prefab->prototype) {
                addSprites(o, *prefab->prototype, {}, {1.f, 1.f, 1.f});
                drawn = !o.components().empty();
            } else {
                addSprite(o, art_.missing, {1.f, 1.f, 0.f}, CURSOR_LAYER - 1);
                ++placeholders_;
                continue;
            }
        } else {
            drawn = addSpritesFromData(o, desc, {}, 0);
        }
        if (!drawn) addSprite(o, art_.marker, {MARKER_SIZE, MARKER_SIZE, 0.f}, OUTLINE_LAYER - 1);
    }
}

// `hidden` is indexed by layer number and needs an entry for each layer. Entries off the map stay
// inactive even while their layer is shown.
void EditorView::showLayers(const json& stage, const std::vector<bool>& hidden) {
    const json& objects = objectsOf(stage);
    for (std::size_t i = 0; i < standIns_.size() && i < objects.size(); ++i)
        if (SceneObject* o = standIns_[i].get())
            o->setActive(onMap(objects[i]) && !hidden[static_cast<std::size_t>(layerOf(objects[i]))]);
}

void EditorView::offset(const json& stage, const std::vector<std::size_t>& indices, Vec3 by) {
    const json& objects = objectsOf(stage);
    for (std::size_t i : indices)
        if (i < standIns_.size() && i < objects.size())
            if (SceneObject* o = standIns_[i].get()) {
                Vec3 p = positionOf(objects[i]) + by;
                o->setPosition({p.x, p.y, 0.f});
            }
}

// Hidden and locked objects leave a null in their place, so a position in this list is still the
// object's index in the stage.
std::vector<SceneObject*> EditorView::candidates(const json& stage, const std::vector<bool>& hidden,
                                                 const std::vector<bool>& locked) {
    const json& objects = objectsOf(stage);
    std::vector<SceneObject*> out(standIns_.size(), nullptr);
    for (std::size_t i = 0; i < standIns_.size() && i < objects.size(); ++i) {
        auto layer = static_cast<std::size_t>(layerOf(objects[i]));
        if (!hidden[layer] && !locked[layer]) out[i] = standIns_[i].get();
    }
    return out;
}

std::optional<std::size_t> EditorView::pick(const json& stage, Vec3 at, const std::vector<bool>& hidden,
                                            const std::vector<bool>& locked) {
    auto all = candidates(stage, hidden, locked);
    SceneObject* hit = platform::pickAt(all, at);
    for (std::size_t i = 0; hit && i < all.size(); ++i)
        if (all[i] == hit) return i;
    return std::nullopt;
}

std::vector<std::size_t> EditorView::pickBox(const json& stage, Vec3 a, Vec3 b, const std::vector<bool>& hidden,
                                             const std::vector<bool>& locked) {
    auto all = candidates(stage, hidden, locked);
    std::vector<SceneObject*> hits;
    platform::pickInBox(all, a, b, hits);
    std::vector<std::size_t> out;
    // Walks both lists once, which relies on the hits coming in the order of the candidates. With
    // candidates A, null, B, C and hits A, C the result is 0 and 3.
    for (std::size_t i = 0, h = 0; i < all.size() && h < hits.size(); ++i)
        if (all[i] && all[i] == hits[h]) {
            out.push_back(i);
            ++h;
        }
    return out;
}

// The markers are a pool that grows to the longest outline seen; those beyond the current points
// are switched off. A `nearest` outside the list leaves all of them small.
void EditorView::showPoints(const std::vector<Vec3>& points, std::size_t nearest) {
    while (points_.size() < points.size()) {
        SceneObject& o = make("outlinePoint");
        addSprite(o, art_.marker, {MARKER_SIZE, MARKER_SIZE, 0.f}, CURSOR_LAYER);
        points_.push_back(o.ref());
    }
    for (std::size_t k = 0; k < points_.size(); ++k) {
        SceneObject* o = points_[k].get();
        if (!o) continue;
        o->setActive(k < points.size());
        if (k >= points.size()) continue;
        o->setPosition({points[k].x, points[k].y, 0.f});
        float size = k == nearest ? MARKER_SIZE : MARKER_SIZE * 0.5f;
        o->get<SpriteView>()->size = {size, size, 0.f};
    }
}

// Grows the pool until outline `k` exists. The size given here is a placeholder that overlay
// replaces.
SceneObject& EditorView::outline(std::size_t k) {
    while (outlines_.size() <= k) {
        SceneObject& o = make("outline");
        addSprite(o, art_.select, {1.f, 1.f, 0.f}, OUTLINE_LAYER);
        outlines_.push_back(o.ref());
    }
    return *outlines_[k].get();
}

void EditorView::overlay(Vec3 cursor, float frameY, Vec3 view, float halfHeight, float gridStep, bool grid,
                         const std::vector<std::size_t>& selected, const Vec3* boxFrom) {
    // Makes the object on first use, and again if the world has dropped it since; `name`, `art`
    // and `layer` count only then.
    auto single = [&](platform::ObjectRef& ref, const char* name, const platform::SpriteRef& art,
                      int32_t layer) -> SceneObject& {
        if (!ref.get()) {
            SceneObject& o = make(name);
            addSprite(o, art, {1.f, 1.f, 0.f}, layer);
            ref = o.ref();
        }
        return *ref.get();
    };
    SceneObject& c = single(cursor_, "cursor", art_.cursor, CURSOR_LAYER);
    c.setPosition({cursor.x, cursor.y, 0.f});
    // Grows with the view so the cursor keeps its size on screen: 0.7 units at a half height of 5,
    // 1.4 at 10.
    c.get<SpriteView>()->size = {CURSOR_SIZE * halfHeight / 5.f, CURSOR_SIZE * halfHeight / 5.f, 0.f};
    SceneObject& f = single(frame_, "cameraFrame", art_.frame, FRAME_LAYER);
    f.setPosition({cursor.x, frameY, 0.f});
    f.get<SpriteView>()->size = {VIEW_WIDTH, VIEW_HEIGHT, 0.f};

    SceneObject& b = single(box_, "selectionBox", art_.select, OUTLINE_LAYER);
    b.setActive(boxFrom != nullptr);
    if (boxFrom) {
        // The midpoint and the absolute differences let the box be drawn in any direction from its
        // first corner.
        b.setPosition({(boxFrom->x + cursor.x) / 2, (boxFrom->y + cursor.y) / 2, 0.f});
        b.get<SpriteView>()->size = {std::fabs(cursor.x - boxFrom->x), std::fabs(cursor.y - boxFrom->y), 0.f};
    }

    std::size_t k = 0;
    for (std::size_t i : selected) {
        SceneObject* s = i < standIns_.size() ? standIns_[i].get() : nullptr;
        if (!s) continue;
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (auto& comp : s->components())
            if (auto* sv = dynamic_cast<const SpriteView*>(comp.get())) {
                auto bounds = sv->bounds();
                x0 = std::min(x0, bounds.centre.x - bounds.extents.x);
                x1 = std::max(x1, bounds.centre.x + bounds.extents.x);
                y0 = std::min(y0, bounds.centre.y - bounds.extents.y);
                y1 = std::max(y1, bounds.centre.y + bounds.extents.y);
            }
        if (x0 > x1) continue;
        // `k` advances only for outlines drawn, so they fill the pool from the front and the loop
        // after this one can hide the rest.
        SceneObject& o = outline(k++);
        o.setActive(true);
        o.setPosition({(x0 + x1) / 2, (y0 + y1) / 2, 0.f});
        o.get<SpriteView>()->size = {x1 - x0 + 0.2f, y1 - y0 + 0.2f, 0.f};
    }
    for (; k < outlines_.size(); ++k)
        if (SceneObject* o = outlines_[k].get()) o->setActive(false);

    // Tiles a grid step apart, laid over the view and moved with it.
    const float halfWidth = halfHeight * 16.f / 9.f;
    // The extra tile covers a view that does not start on a tile's edge. At a half height of 5 the
    // view is about 17.8 by 10, giving 3 columns and 2 rows.
    std::size_t cols = grid ? static_cast<std::size_t>(std::ceil(2 * halfWidth / GRID_TILE)) + 1 : 0;
    std::size_t rows = grid ? static_cast<std::size_t>(std::ceil(2 * halfHeight / GRID_TILE)) + 1 : 0;
    while (gridTiles_.size() < cols * rows) {
        SceneObject& o = make("gridTile");
        addSprite(o, art_.grid, {GRID_TILE, GRID_TILE, 0.f}, GRID_LAYER);
        gridTiles_.push_back(o.ref());
    }
    // Snapping to whole tiles keeps the grid fixed in the world while the view moves. With view.x
    // 3 and a half width of 8.9, `left` is -10, and three columns reach to 20, past the view's
    // right edge at 11.9.
    float left = std::floor((view.x - halfWidth) / GRID_TILE) * GRID_TILE;
    float bottom = std::floor((view.y - halfHeight) / GRID_TILE) * GRID_TILE;
    (void)gridStep;
    for (std::size_t t = 0; t < gridTiles_.size(); ++t) {
        SceneObject* o = gridTiles_[t].get();
        if (!o) continue;
        bool used = t < cols * rows;
        o->setActive(used);
        if (!used) continue;  // before dividing: a view may have no columns
        const std::size_t column = t % cols, row = t / cols;
        o->setPosition({left + GRID_TILE * (0.5f + float(column)), bottom + GRID_TILE * (0.5f + float(row)), 0.f});
    }
}

}  // namespace editor
