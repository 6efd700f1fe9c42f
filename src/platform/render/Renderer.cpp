/*
 * Turns the world into a list of pictures placed in output pixels, sorts it and draws it from back
 * to front, followed by canvases, overlays and the optional panel. draw() and redraw() share
 * write(), which records the frame with the pen, and differ only in how they finish it.
 * drawWorld() fills items_, and coveredBelow() and hideUnderSolidRows() then rely on its sorted
 * order to leave out what opaque pictures cover. prepare() runs ahead of this for staged scenes,
 * so that their sprites are requested at the sizes placeSprite() will ask for.
 */
#include "platform/render/Renderer.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/World.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Paint.hpp"
#include "platform/render/SpriteView.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/Overlay.hpp"
#include "platform/widgets/WidgetLayout.hpp"

namespace platform {

Renderer::Renderer(SDL_Renderer* renderer, const Assets& assets, DrawOptions options,
                   const std::filesystem::path& spriteStore)
    : renderer_(renderer), pen_(std::make_unique<Pen>(renderer)), sprites_(renderer, assets, spriteStore),
      texts_(renderer, assets), widgets_(*pen_, sprites_, texts_) {
    setOptions(options);
    items_.reserve(1024);
    spans_.reserve(64);
}

Renderer::~Renderer() = default;

const DrawCounts& Renderer::counts() const { return pen_->counts; }

const std::vector<DrawCommand>& Renderer::drawn() const { return pen_->drawn(); }

// The pen keeps its own copies of three flags, so options must be changed through here;
// skipCovered is read from options_ instead.
void Renderer::setOptions(DrawOptions options) {
    options_ = options;
    pen_->cull = options.cull;
    pen_->unblendOpaque = options.unblendOpaque;
    pen_->bakeTurns = options.bakeTurns;
}

StageView Renderer::view() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return StageView::fit(w, h);
}

void Renderer::endFrame(double gameSeconds) {
    sprites_.endFrame(gameSeconds);
    texts_.endFrame();
}

void Renderer::draw(const World& world, const std::vector<const OverlaySource*>& overlays, const FrameStats* panel) {
    write(world, overlays, panel);
    pen_->finish(false, texturesMade());
}

bool Renderer::redraw(const World& world, const std::vector<const OverlaySource*>& overlays, const FrameStats* panel) {
    write(world, overlays, panel);
    return pen_->finish(true, texturesMade());
}

// Read after write(), so the count includes textures made while this frame was being written.
uint64_t Renderer::texturesMade() const { return sprites_.made() + texts_.made(); }

void Renderer::write(const World& world, const std::vector<const OverlaySource*>& overlays, const FrameStats* panel) {
    // Compared with the count last seen, so staged scenes are prepared once per change and not on
    // every frame.
    if (world.scenes().scenesPrepared() != scenesPrepared_) {
        scenesPrepared_ = world.scenes().scenesPrepared();
        for (const ReadyScene& ready : world.scenes().readyScenes()) prepare(ready.roots, world.touchButtonsShown());
    }
    StageView view = this->view();
    const Rect& v = view.rect();
    pen_->begin(v);
    pen_->clip(nullptr);
    // The clear is skipped only when skipCovered is on and the view fills the output exactly.
    // drawWorld() must then write every pixel itself, which is why it fills the view with black
    // when there is no camera.
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // The black bars of a window that is not 16:9; with none, the stage below
    // writes every pixel.
    if (!options_.skipCovered || v.x != 0.f || v.y != 0.f || v.w != static_cast<float>(ow) ||
        v.h != static_cast<float>(oh))
        pen_->clear(0, 0, 0);
    // Rounded the same way as the view edges in coveredBelow() and hideUnderSolidRows(), so what
    // they count as covered matches what the clip lets through.
    SDL_Rect clip{static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)),
                  static_cast<int>(std::lround(v.w)), static_cast<int>(std::lround(v.h))};
    pen_->clip(&clip);
    drawWorld(world, view);
    widgets_.drawCanvases(world, view);
    for (const OverlaySource* source : overlays)
        if (auto content = source->overlay()) widgets_.drawOverlay(*content, view);
    pen_->clip(nullptr);
    if (panel) widgets_.drawFrameStats(*panel, view);
}

void Renderer::drawWorld(const World& world, const StageView& view) {
    SceneObject* eyeObject = world.findWithTag(MAIN_CAMERA_TAG);
    const Camera* camera = eyeObject ? eyeObject->peek<Camera>() : nullptr;
    if (!camera) {
        // What the clear left, when there was one.
        if (options_.skipCovered) fillRect(*pen_, view.rect(), Color{0.f, 0.f, 0.f, 1.f});
        return;
    }
    // Registered types compare by pointer, cheaper than a cast per component.
    const ComponentType* spriteType = world.registry().find(SpriteView::TYPE_NAME);
    const ComponentType* textType = world.registry().find(TextMesh::TYPE_NAME);
    const Vec3 eye = eyeObject->shownPosition();
    items_.clear();
    uint32_t seq = 0;
    for (const SceneObject* o : world.objects()) {
        if (!o->activeInHierarchy()) continue;
        for (auto& c : o->components()) {
            Item item{};
            bool placed = false;
            if (c->type() == spriteType) {
                auto* s = static_cast<const SpriteView*>(c.get());
                if (s->shown && !s->sprite.empty() && s->color.a > 0.f)
                    placed = placeSprite(*o, *s, view, eye, camera->size, item);
                // Tested apart from `placed`, because the ghost can be in view while the object it
                // mimics is not.
                if (ghost_ && ghost_->like == o && s->shown && !s->sprite.empty())
                    placeGhost(*o, *s, view, eye, camera->size, seq);
            } else if (c->type() == textType) {
                auto* t = static_cast<const TextMesh*>(c.get());
                if (!t->text.empty() && t->color.a > 0.f) placed = placeText(*o, *t, view, eye, camera->size, item);
            }
            // Left out before sorting; its texture was still looked up, so it
            // stays made for when it comes into view.
            if (placed && pen_->shows(item.rect, item.degrees)) {
                item.seq = seq++;
                items_.push_back(item);
            }
        }
    }
    // std::sort does not keep equal elements in order, so seq settles ties; without it,
    // overlapping pictures of one layer and order could swap between frames.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
    // When opaque pictures span the view, the background fill and all items before `first` are
    // skipped.
    std::size_t first = 0;
    if (!coveredBelow(first))
        fillRect(*pen_, view.rect(), Color{camera->background.r, camera->background.g, camera->background.b, 1.f});
    hideUnderSolidRows(first);
    for (std::size_t i = first; i < items_.size(); ++i) {
        const Item& it = items_[i];
        // The angle is kept counter-clockwise, while SDL turns clockwise, hence the minus sign.
        drawTexture(*pen_, it.texture, it.rect, it.color, -it.degrees, static_cast<SDL_RendererFlip>(it.flip), it.bands,
                    it.hidden);
    }
}

namespace {

// Output pixels from `lo` up to (not including) `hi` that a copy to `start`
// .. `start + length` writes under both rounding rules in use: a software
// renderer truncates the edge and the length, a GPU fills the pixels whose
// centres fall inside.
void coveredPixels(float start, float length, int& lo, int& hi) {
    // The narrower of the two results is taken at both ends. A copy to 10.6 with length 20
    // truncates to pixels 10 up to 30, while the centre rule gives 11 up to 31; only 11 up to 30
    // counts as covered.
    const int t = static_cast<int>(start);
    lo = std::max(t, static_cast<int>(std::ceil(start - 0.5f)));
    hi = std::min(t + static_cast<int>(length), static_cast<int>(std::ceil(start + length - 0.5f)));
}

}  // namespace

namespace {

// Whether merged spans cover columns `x0` .. `x1`.
bool spansCover(const std::vector<std::pair<int, int>>& spans, int x0, int x1) {
    // Merged spans have gaps between them, so a range is covered only if a single span holds all
    // of it.
    for (auto [a, b] : spans)
        if (a <= x0 && b >= x1) return true;
    return false;
}

// Adds `x0` .. `x1` to merged spans, keeping them sorted and apart.
void addSpan(std::vector<std::pair<int, int>>& spans, int x0, int x1) {
    spans.emplace_back(x0, x1);
    std::sort(spans.begin(), spans.end());
    std::size_t out = 0;
    for (std::size_t i = 1; i < spans.size(); ++i) {
        // Ends are exclusive, so spans that merely touch are joined: adding 100..200 to 0..100 and
        // 200..300 leaves one span, 0..300. spansCover() depends on this.
        if (spans[i].first <= spans[out].second)
            spans[out].second = std::max(spans[out].second, spans[i].second);
        else
            spans[++out] = spans[i];
    }
    spans.resize(out + 1);
}

}  // namespace

void Renderer::hideUnderSolidRows(std::size_t first) {
    if (!options_.skipCovered) return;
    const Rect& v = pen_->view;
    const int left = static_cast<int>(std::lround(v.x)), right = left + static_cast<int>(std::lround(v.w));
    const int top = static_cast<int>(std::lround(v.y)), bottom = top + static_cast<int>(std::lround(v.h));
    // Rounded up, so a shorter last strip still counts: if ROWS were 16, a view 100 rows high
    // would have 7 strips, the last with 4 rows.
    const auto strips = static_cast<std::size_t>((bottom - top + Bands::ROWS - 1) / Bands::ROWS);
    // The list only grows and its inner lists are cleared, not dropped, so their memory is reused.
    // Entries past `strips` may be left from a taller view and are not used.
    if (strips_.size() < strips) strips_.resize(strips);
    for (auto& s : strips_) s.clear();
    // From the top down: a band is hidden when every strip it touches is
    // covered across its columns; then its own solid bands cover the strips
    // they fill whole.
    for (std::size_t i = items_.size(); i-- > first;) {
        Item& it = items_[i];
        // `hidden` has one bit per band, so pictures with more than 64 bands are left out. So are
        // turned or flipped ones, whose bands would not lie on the output rows computed below.
        if (!it.bands || it.bands->size() > 64 || it.degrees != 0.f || it.flip != SDL_FLIP_NONE) continue;
        bool unscaled = false;
        landing(it.texture, it.rect, unscaled);
        // Bands are counted in rows of the picture; they match output rows only when it is copied
        // at its own size from a whole row.
        if (!unscaled || it.rect.y != std::floor(it.rect.y)) continue;
        int x0 = 0, x1 = 0;
        coveredPixels(it.rect.x, it.rect.w, x0, x1);
        x0 = std::max(x0, left);
        x1 = std::min(x1, right);
        if (x0 >= x1) continue;
        const int y = static_cast<int>(it.rect.y), h = static_cast<int>(it.rect.h);
        const bool solidTint = channel(it.color.a) == 255;
        // Tested before this picture adds its own solid bands, or a solid band would find itself
        // covered and be hidden.
        for (std::size_t b = 0; b < it.bands->size(); ++b) {
            const int y0 = std::max(y + static_cast<int>(b) * Bands::ROWS, top);
            const int y1 = std::min(std::min(y + static_cast<int>(b + 1) * Bands::ROWS, y + h), bottom);
            // Bands wholly outside the view are left unmarked.
            if (y0 >= y1) continue;
            bool hidden = true;
            for (int s = (y0 - top) / Bands::ROWS; hidden && s <= (y1 - 1 - top) / Bands::ROWS; ++s)
                hidden = spansCover(strips_[static_cast<std::size_t>(s)], x0, x1);
            if (hidden) it.hidden |= uint64_t{1} << b;
        }
        // A translucent picture can be hidden by those above it, but cannot hide anything itself.
        if (!solidTint) continue;
        for (std::size_t b = 0; b < it.bands->size(); ++b) {
            if (it.bands->kind(b) != Bands::Solid) continue;
            // A band is at most one strip high, so it fills a strip only when their edges line up.
            // With ROWS at 16 and the view's top at 0, a band over rows 8 up to 24 needs strips 0
            // and 1 covered to be hidden, yet fills neither.
            const int y0 = y + static_cast<int>(b) * Bands::ROWS, y1 = std::min(y0 + Bands::ROWS, y + h);
            // The strips this band fills whole.
            for (int s = std::max(0, (y0 - top + Bands::ROWS - 1) / Bands::ROWS);
                 s < static_cast<int>(strips) && top + (s + 1) * Bands::ROWS <= y1 && top + s * Bands::ROWS >= y0; ++s)
                addSpan(strips_[static_cast<std::size_t>(s)], x0, x1);
        }
    }
}

bool Renderer::coveredBelow(std::size_t& first) {
    first = 0;
    if (!options_.skipCovered) return false;
    const Rect& v = pen_->view;
    const int left = static_cast<int>(std::lround(v.x)), right = left + static_cast<int>(std::lround(v.w));
    const int top = static_cast<int>(std::lround(v.y)), bottom = top + static_cast<int>(std::lround(v.h));
    // Spans are gathered anew on each call; items_ must already be sorted, as the walk treats a
    // higher index as lying above.
    spans_.clear();
    // From the top down: opaque pictures as tall as the view, side by side,
    // until they span its width.
    for (std::size_t i = items_.size(); i-- > 0;) {
        const Item& it = items_[i];
        // Texts carry no bands, so they are passed over here. Passed over does not mean left out:
        // every item from `first` up is still drawn.
        if (!it.bands || !it.bands->solid() || it.degrees != 0.f || it.flip != SDL_FLIP_NONE ||
            channel(it.color.a) != 255)
            continue;
        int y0 = 0, y1 = 0, x0 = 0, x1 = 0;
        coveredPixels(it.rect.y, it.rect.h, y0, y1);
        // Only pictures covering the view's full height count, which reduces the question to one
        // of columns.
        if (y0 > top || y1 < bottom) continue;
        coveredPixels(it.rect.x, it.rect.w, x0, x1);
        if (x1 <= left || x0 >= right) continue;
        spans_.emplace_back(x0, x1);
        std::sort(spans_.begin(), spans_.end());
        // Walks the sorted spans from the left edge and stops at the first gap. In a view 1280
        // wide, 0..700 and 650..1280 move reach to 700 and then 1280, so it is covered; with
        // 710..1280 instead, reach stays at 700.
        int reach = left;
        for (auto [a, b] : spans_) {
            if (a > reach) break;
            reach = std::max(reach, b);
        }
        if (reach >= right) {
            // This item completed the cover, so everything sorted before it is invisible.
            first = i;
            return true;
        }
    }
    return false;
}

namespace {

// How the picture plane looks from the camera: its turn on screen and how
// much each side is squashed (negative: seen from behind, so mirrored).
struct Facing {
    float degrees;  // counter-clockwise, world view
    float width;    // 0..1
    float height;   // -1..1
};

// Projects the picture's own x and y axes on the screen. The x axis gives the turn and the width;
// the height is the y axis measured at right angles to that turn. Turned 60 degrees about y, the
// width is 0.5 and the height 1. A half turn about y gives 180 degrees with height -1, which
// together amount to a left-right mirror.
Facing facing(const Quat& q) {
    Vec3 ux = q.rotate({1.f, 0.f, 0.f}), uy = q.rotate({0.f, 1.f, 0.f});
    float angle = std::atan2(ux.y, ux.x);
    float c = std::cos(angle), s = std::sin(angle);
    return {angle * RAD_TO_DEG, std::hypot(ux.x, ux.y), -uy.x * s + uy.y * c};
}

}  // namespace

namespace {

// Lists parents before their children, depth first, and skips child references that no longer lead
// to an object. The pointers are borrowed, and `o` itself must exist.
void flatten(SceneObject& o, std::vector<SceneObject*>& out) {
    out.push_back(&o);
    for (const ObjectRef& child : o.children())
        if (SceneObject* c = child.get()) flatten(*c, out);
}

}  // namespace

void Renderer::prepare(const std::vector<SceneObject*>& roots, bool touchButtons) {
    std::vector<SceneObject*> all;
    for (SceneObject* r : roots) flatten(*r, all);
    StageView view = this->view();
    const Camera* camera = nullptr;
    // An active tagged object without a Camera sets `camera` back to null and the search goes on,
    // so the loop ends with the first usable camera or none.
    for (SceneObject* o : all)
        if (o->activeInHierarchy() && o->tag() == MAIN_CAMERA_TAG && (camera = o->peek<Camera>())) break;
    // Without a camera no world scale is known, so only the widgets below are prepared.
    if (camera) {
        // The sizes placeSprite shows them at, squashed by their turn.
        float k = view.pixelsPerUnit(camera->size);
        for (SceneObject* o : all) {
            if (!o->activeInHierarchy()) continue;
            const SpriteView* s = o->peek<SpriteView>();
            if (!s || !s->shown || s->sprite.empty() || s->color.a <= 0.f) continue;
            Vec3 scale = o->lossyScale();
            Facing f = facing(o->rotation());
            sprites_.prepare(s->sprite.name, s->size.x * std::fabs(scale.x) * k * f.width,
                             s->size.y * std::fabs(scale.y) * k * std::fabs(f.height));
        }
    }
    // Widgets are sized from their layout box and need no camera.
    for (const WidgetNode& node : layoutWidgets(all, touchButtons)) {
        const Image* image = node.object->peek<Image>();
        if (!image || image->sprite.empty()) continue;
        Rect box = view.fromReference(node.rect);
        sprites_.prepare(image->sprite.name, box.w, box.h);
    }
}

// Fills `out` only when it returns true. Its seq and hidden stay 0 here: seq is given once the
// item is known to be in view, and hidden after sorting.
bool Renderer::placeSprite(const SceneObject& o, const SpriteView& s, const StageView& view, Vec3 eye, float cameraSize,
                           Item& out, Vec3 shift) {
    Quat q = o.rotation();
    Facing f = facing(q);
    if (f.width < 1e-4f || std::fabs(f.height) < 1e-4f) return false;  // edge-on
    Vec3 scale = o.lossyScale();
    float k = view.pixelsPerUnit(cameraSize);
    int flip = SDL_FLIP_NONE;
    if (f.height < 0.f) flip ^= SDL_FLIP_VERTICAL;
    // The offset is scaled and turned with the object, so an off-centre sprite swings around the
    // object's position.
    Vec3 centre = o.shownPosition() + shift + q.rotate(s.offset.scaled(scale));
    float w = s.size.x * std::fabs(scale.x) * k, h = s.size.y * std::fabs(scale.y) * k;
    // Mirrors cancel in pairs: flipX with a negative scale.x leaves the picture as it was.
    // Vertically, being seen from behind is a third cause, toggled above.
    if ((s.flipX != (scale.x < 0.f))) flip ^= SDL_FLIP_HORIZONTAL;
    if ((s.flipY != (scale.y < 0.f))) flip ^= SDL_FLIP_VERTICAL;
    // Rasterised at the unsquashed size, so a spinning coin reuses one texture.
    float dw = w * f.width, dh = h * std::fabs(f.height);
    SpriteCache::Picture picture = sprites_.picture(s.sprite.name, w, h, dw, dh);
    if (!picture.texture) return false;
    Vec2 p = view.fromWorld(centre, eye, cameraSize);
    bool unscaled = false;
    // `p` is the picture's centre, so half the squashed size is taken off to get the corner.
    SDL_FRect at = landing(picture.texture, Rect{p.x - dw * 0.5f, p.y - dh * 0.5f, dw, dh}, unscaled);
    out = {s.layer, s.order,   0,    picture.texture, Rect{at.x, at.y, at.w, at.h},
           s.color, f.degrees, flip, picture.bands,   0};
    return true;
}

void Renderer::placeGhost(const SceneObject& o, const SpriteView& s, const StageView& view, Vec3 eye, float cameraSize,
                          uint32_t& seq) {
    Item item{};
    // The shift replaces only the position: with the object at x 10 and the ghost at 12, the
    // picture moves by 2 and keeps the object's turn, scale and offset.
    if (!placeSprite(o, s, view, eye, cameraSize, item, ghost_->position - o.shownPosition())) return;
    // Just under the craft it mimics, and translucent, so never taken to cover anything.
    item.order -= 1;
    item.color.a *= ghost_->alpha;
    // The ghost is added to items_ here and so has to make its own visibility check, apart from
    // the one in drawWorld().
    if (item.color.a <= 0.f || !pen_->shows(item.rect, item.degrees)) return;
    item.seq = seq++;
    items_.push_back(item);
}

bool Renderer::placeText(const SceneObject& o, const TextMesh& t, const StageView& view, Vec3 eye, float cameraSize,
                         Item& out) {
    Quat q = o.rotation();
    Facing f = facing(q);
    if (f.width < 1e-4f || std::fabs(f.height) < 1e-4f) return false;  // edge-on
    Vec3 scale = o.lossyScale();
    float k = view.pixelsPerUnit(cameraSize);
    int flip = SDL_FLIP_NONE;
    if (f.height < 0.f) flip ^= SDL_FLIP_VERTICAL;
    float linePx = t.height * std::fabs(scale.y) * k;
    // Font sizes come in steps so a growing popup does not render every frame.
    int px = std::min(SpriteCache::bucket(linePx), TextCache::MAX_PIXEL_SIZE);
    // The outline grows with the font but never vanishes: 28 pixels give 2, while 10 would give 0
    // and is raised to 1.
    const int outline = t.outline ? std::max(1, px / 14) : 0;
    auto r = texts_.render(t.bold ? BOLD_FONT : REGULAR_FONT, px, t.text, outline, TextAlign::Center);
    if (!r.texture) return false;
    // Makes up for the stepped font size: text wanted at 30 pixels but rendered at 40 is drawn at
    // 0.75, so a texture 200 wide lands 150 wide before squashing.
    float ratio = linePx / static_cast<float>(px);
    if (scale.x < 0.f) flip ^= SDL_FLIP_HORIZONTAL;
    if (scale.y < 0.f) flip ^= SDL_FLIP_VERTICAL;
    // The font size already contains scale.y, so the width needs only the ratio of the two scales:
    // a scale of (2, 1) doubles the width alone. The lower bound prevents a division by zero.
    float dw = static_cast<float>(r.w) * ratio * f.width * std::fabs(scale.x) / std::max(std::fabs(scale.y), 1e-6f);
    float dh = static_cast<float>(r.h) * ratio * std::fabs(f.height);
    Vec2 p = view.fromWorld(o.shownPosition(), eye, cameraSize);
    bool unscaled = false;
    SDL_FRect at = landing(r.texture, Rect{p.x - dw * 0.5f, p.y - dh * 0.5f, dw, dh}, unscaled);
    // With null bands, a text neither covers other items nor has parts of itself marked hidden.
    out = {t.layer, t.order, 0, r.texture, Rect{at.x, at.y, at.w, at.h}, t.color, f.degrees, flip, nullptr, 0};
    return true;
}

}  // namespace platform
