#include "platform/render/Renderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.hpp"
#include "platform/widgets/Overlay.hpp"
#include "platform/render/Paint.hpp"
#include "platform/render/SpriteView.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/WidgetLayout.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"

namespace platform {

Renderer::Renderer(SDL_Renderer* renderer, const Assets& assets)
    : renderer_(renderer), sprites_(renderer, assets), texts_(renderer, assets), widgets_(renderer, sprites_, texts_) {}

StageView Renderer::view() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return StageView::fit(w, h);
}

void Renderer::drawFrameStats(const FrameStats& stats) { widgets_.drawFrameStats(stats, view()); }

void Renderer::endFrame(double gameSeconds) {
    sprites_.endFrame(gameSeconds);
    texts_.endFrame();
}

void Renderer::draw(const World& world, const std::vector<const OverlaySource*>& overlays) {
    if (world.scenesPrepared() != scenesPrepared_) {
        scenesPrepared_ = world.scenesPrepared();
        for (const World::ReadyScene& ready : world.readyScenes()) prepare(ready.roots, world.input().showTouchButtons());
    }
    StageView view = this->view();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const Rect& v = view.rect();
    SDL_Rect clip{static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)),
                  static_cast<int>(std::lround(v.w)), static_cast<int>(std::lround(v.h))};
    SDL_RenderSetClipRect(renderer_, &clip);
    drawWorld(world, view);
    widgets_.drawCanvases(world, view);
    for (const OverlaySource* source : overlays)
        if (auto content = source->overlay()) widgets_.drawOverlay(*content, view);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::drawWorld(const World& world, const StageView& view) {
    SceneObject* eyeObject = world.findWithTag(MAIN_CAMERA_TAG);
    const Camera* camera = eyeObject ? eyeObject->peek<Camera>() : nullptr;
    if (!camera) return;
    fillRect(renderer_, view.rect(), Color{camera->background.r, camera->background.g, camera->background.b, 1.f});

    // Registered types compare by pointer, cheaper than a cast per component.
    const ComponentType* spriteType = world.registry().find(SpriteView::TYPE_NAME);
    const ComponentType* textType = world.registry().find(TextMesh::TYPE_NAME);
    items_.clear();
    for (const SceneObject* o : world.objects()) {
        if (!o->activeInHierarchy()) continue;
        for (auto& c : o->components()) {
            if (c->type() == spriteType) {
                auto* s = static_cast<const SpriteView*>(c.get());
                if (s->shown && !s->sprite.empty() && s->color.a > 0.f) items_.push_back({s->layer, s->order, o, s, nullptr});
                if (ghost_ && ghost_->like == o && s->shown && !s->sprite.empty())
                    items_.push_back({s->layer, s->order - 1, o, s, nullptr, ghost_->position - o->shownPosition(),
                                      ghost_->alpha});
            } else if (c->type() == textType) {
                auto* t = static_cast<const TextMesh*>(c.get());
                if (!t->text.empty() && t->color.a > 0.f) items_.push_back({t->layer, t->order, o, nullptr, t});
            }
        }
    }
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    Vec3 eye = eyeObject->shownPosition();
    for (const Item& item : items_) drawItem(item, view, eye, camera->size);
}

namespace {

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
    for (SceneObject* o : all)
        if (o->activeInHierarchy() && o->tag() == MAIN_CAMERA_TAG && (camera = o->peek<Camera>())) break;
    if (camera) {
        // The sizes drawItem asks for: unsquashed, whatever the turn.
        float k = view.pixelsPerUnit(camera->size);
        for (SceneObject* o : all) {
            if (!o->activeInHierarchy()) continue;
            const SpriteView* s = o->peek<SpriteView>();
            if (!s || !s->shown || s->sprite.empty() || s->color.a <= 0.f) continue;
            Vec3 scale = o->lossyScale();
            sprites_.prepare(s->sprite.name, s->size.x * std::fabs(scale.x) * k, s->size.y * std::fabs(scale.y) * k);
        }
    }
    for (const WidgetNode& node : layoutWidgets(all, touchButtons)) {
        const Image* image = node.object->peek<Image>();
        if (!image || image->sprite.empty()) continue;
        Rect box = view.fromReference(node.rect);
        sprites_.prepare(image->sprite.name, box.w, box.h);
    }
}

namespace {

// How the picture plane looks from the camera: its turn on screen and how
// much each side is squashed (negative: seen from behind, so mirrored).
struct Facing {
    float degrees;  // counter-clockwise, world view
    float width;    // 0..1
    float height;   // -1..1
};

Facing facing(const Quat& q) {
    Vec3 ux = q.rotate({1.f, 0.f, 0.f}), uy = q.rotate({0.f, 1.f, 0.f});
    float angle = std::atan2(ux.y, ux.x);
    float c = std::cos(angle), s = std::sin(angle);
    return {angle * RAD_TO_DEG, std::hypot(ux.x, ux.y), -uy.x * s + uy.y * c};
}

}  // namespace

void Renderer::drawItem(const Item& item, const StageView& view, Vec3 eye, float cameraSize) {
    const SceneObject& o = *item.object;
    Quat q = o.rotation();
    Facing f = facing(q);
    if (f.width < 1e-4f || std::fabs(f.height) < 1e-4f) return;  // edge-on
    Vec3 scale = o.lossyScale();
    float k = view.pixelsPerUnit(cameraSize);
    int flip = SDL_FLIP_NONE;
    if (f.height < 0.f) flip ^= SDL_FLIP_VERTICAL;

    if (item.sprite) {
        const SpriteView& s = *item.sprite;
        Vec3 centre = o.shownPosition() + item.shift + q.rotate(s.offset.scaled(scale));
        float w = s.size.x * std::fabs(scale.x) * k, h = s.size.y * std::fabs(scale.y) * k;
        if ((s.flipX != (scale.x < 0.f))) flip ^= SDL_FLIP_HORIZONTAL;
        if ((s.flipY != (scale.y < 0.f))) flip ^= SDL_FLIP_VERTICAL;
        // Rasterised at the unsquashed size, so a spinning coin reuses one texture.
        SDL_Texture* tex = sprites_.texture(s.sprite.name, w, h);
        Vec2 p = view.fromWorld(centre, eye, cameraSize);
        float dw = w * f.width, dh = h * std::fabs(f.height);
        Color color = s.color;
        color.a *= item.alpha;
        drawTexture(renderer_, tex, Rect{p.x - dw * 0.5f, p.y - dh * 0.5f, dw, dh}, color, -f.degrees,
                    static_cast<SDL_RendererFlip>(flip));
        return;
    }
    const TextMesh& t = *item.text;
    float linePx = t.height * std::fabs(scale.y) * k;
    // Font sizes come in steps so a growing popup does not render every frame.
    int px = std::min(SpriteCache::bucket(linePx), TextCache::MAX_PIXEL_SIZE);
    const int outline = t.outline ? std::max(1, px / 14) : 0;
    auto r = texts_.render(t.bold ? BOLD_FONT : REGULAR_FONT, px, t.text, outline, TextAlign::Center);
    if (!r.texture) return;
    float ratio = linePx / static_cast<float>(px);
    if (scale.x < 0.f) flip ^= SDL_FLIP_HORIZONTAL;
    if (scale.y < 0.f) flip ^= SDL_FLIP_VERTICAL;
    float dw = static_cast<float>(r.w) * ratio * f.width * std::fabs(scale.x) / std::max(std::fabs(scale.y), 1e-6f);
    float dh = static_cast<float>(r.h) * ratio * std::fabs(f.height);
    Vec2 p = view.fromWorld(o.shownPosition(), eye, cameraSize);
    drawTexture(renderer_, r.texture, Rect{p.x - dw * 0.5f, p.y - dh * 0.5f, dw, dh}, t.color, -f.degrees,
                static_cast<SDL_RendererFlip>(flip));
}

}  // namespace platform
