#include "platform/render/Pen.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace platform {

Pen::Pen(SDL_Renderer* sdl) : sdl_(sdl) {
    commands_.reserve(1024);
    last_.reserve(1024);
    baked_.reserve(MAX_BAKED);
    turnsSeen_.reserve(MAX_BAKED);
    turnsBefore_.reserve(MAX_BAKED);
    // Room to make a turned picture of up to about 280 pixels a side.
    pixels_.reserve(3 * 400 * 400);
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(sdl, &info) == 0 && std::strcmp(info.name, "software") == 0;
}

Pen::~Pen() { dropBaked(); }

void Pen::dropBaked() {
    for (const Baked& b : baked_)
        if (b.texture) SDL_DestroyTexture(b.texture);
    baked_.clear();
}

namespace {

// A whole picture copied flipped or turned at its own size, blended (as the
// software renderer sizes it: truncated). Scaled, the renderer blends after
// scaling, which a copy of a made picture would not.
bool turnedAtOwnSize(const DrawCommand& c) {
    if (c.kind != DrawCommand::Copy || (c.flip == SDL_FLIP_NONE && c.degrees == 0.0) || c.sh != 0 || !c.blend)
        return false;
    int w = 0, h = 0;
    SDL_QueryTexture(c.texture, nullptr, nullptr, &w, &h);
    return static_cast<int>(c.w) == w && static_cast<int>(c.h) == h;
}

// Draws `texture` as the renderer copies it flipped and turned at (x, y),
// untinted and unblended, into a new clear target of `w` x `h`; the target.
SDL_Texture* turnedInto(SDL_Renderer* sdl, SDL_Texture* texture, Uint32 format, int w, int h, const SDL_FRect* at,
                        int count, double degrees, uint8_t flip) {
    SDL_Texture* target = SDL_CreateTexture(sdl, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) return nullptr;
    SDL_SetRenderTarget(sdl, target);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
    SDL_RenderClear(sdl);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    // Unblended, the renderer puts its turned picture's pixels down as they are.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    for (int i = 0; i < count; ++i)
        SDL_RenderCopyExF(sdl, texture, nullptr, &at[i], degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
    return target;
}

}  // namespace

Pen::Baked Pen::bake(const DrawCommand& c) {
    Baked made{c.texture, c.degrees, c.flip, nullptr, 0, 0, 0, ++uses_};
    Uint32 format = 0;
    int w = 0, h = 0;
    if (SDL_QueryTexture(c.texture, &format, nullptr, &w, &h) != 0 || SDL_BYTESPERPIXEL(format) != 4) return made;
    // Room for the picture however it is turned, centred.
    const int side = static_cast<int>(std::ceil(std::hypot(w, h))) + 4;
    const int mx = (side - w) / 2, my = (side - h) / 2;
    // Unturned, a flipped copy lands on its truncated corner anywhere. A turned
    // one lands where the renderer rounds its turned corners, which may depend
    // on how far into the output it is: it is made near the corner and far
    // along each axis, and kept only if all three come out alike.
    const bool turned = c.degrees != 0.0;
    const int reach = turned ? BAKED_REACH : 0;
    const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
    const SDL_FRect wideAt[2] = {{static_cast<float>(mx), static_cast<float>(my), fw, fh},
                                 {static_cast<float>(mx + reach), static_cast<float>(my), fw, fh}};
    const SDL_FRect tallAt{static_cast<float>(mx), static_cast<float>(my + reach), fw, fh};
    SDL_Texture* screen = SDL_GetRenderTarget(sdl_);
    const std::size_t block = static_cast<std::size_t>(side) * static_cast<std::size_t>(side);
    pixels_.resize(3 * block);
    const int pitch = side * 4;
    bool alike = true;
    if (SDL_Texture* wide =
            turnedInto(sdl_, c.texture, format, side + reach, side, wideAt, turned ? 2 : 1, c.degrees, c.flip)) {
        const SDL_Rect a{0, 0, side, side}, b{reach, 0, side, side};
        alike = SDL_RenderReadPixels(sdl_, &a, format, pixels_.data(), pitch) == 0;
        if (turned) alike = alike && SDL_RenderReadPixels(sdl_, &b, format, pixels_.data() + block, pitch) == 0;
        SDL_DestroyTexture(wide);
    } else {
        alike = false;
    }
    if (alike && turned) {
        if (SDL_Texture* tall =
                turnedInto(sdl_, c.texture, format, side, side + reach, &tallAt, 1, c.degrees, c.flip)) {
            const SDL_Rect r{0, reach, side, side};
            alike = SDL_RenderReadPixels(sdl_, &r, format, pixels_.data() + 2 * block, pitch) == 0;
            SDL_DestroyTexture(tall);
        } else {
            alike = false;
        }
        alike = alike &&
                std::equal(pixels_.begin(), pixels_.begin() + static_cast<std::ptrdiff_t>(block),
                           pixels_.begin() + static_cast<std::ptrdiff_t>(block)) &&
                std::equal(pixels_.begin(), pixels_.begin() + static_cast<std::ptrdiff_t>(block),
                           pixels_.begin() + static_cast<std::ptrdiff_t>(2 * block));
    }
    SDL_SetRenderTarget(sdl_, screen);
    if (!alike) return made;
    // Kept trimmed to its pixels that show: clear ones blend to nothing.
    SDL_PixelFormat* pf = SDL_AllocFormat(format);
    if (!pf) return made;
    int x0 = side, y0 = side, x1 = -1, y1 = -1;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(
                pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(side) + static_cast<std::size_t>(x)], pf,
                &r, &g, &b, &a);
            if (a == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    SDL_FreeFormat(pf);
    if (x1 < 0) return made;
    SDL_Texture* kept = SDL_CreateTexture(sdl_, format, SDL_TEXTUREACCESS_STATIC, x1 - x0 + 1, y1 - y0 + 1);
    if (!kept) return made;
    SDL_Rect all{0, 0, x1 - x0 + 1, y1 - y0 + 1};
    SDL_UpdateTexture(kept, &all, pixels_.data() + y0 * side + x0, pitch);
    made.texture = kept;
    made.dx = x0 - mx;
    made.dy = y0 - my;
    made.margin = turned ? std::max(mx, my) : 0;
    return made;
}

const Pen::Baked* Pen::baked(const DrawCommand& c, bool make) {
    for (Baked& b : baked_)
        if (b.source == c.texture && b.degrees == c.degrees && b.flip == c.flip) {
            b.lastUse = ++uses_;
            return b.texture ? &b : nullptr;
        }
    if (!make) return nullptr;
    if (c.degrees != 0.0) {
        // A turn is made at its second frame: a craft easing into a tilt
        // passes through angles it never holds.
        const std::pair<SDL_Texture*, double> turn{c.texture, c.degrees};
        if (turnsSeen_.size() < MAX_BAKED) turnsSeen_.push_back(turn);
        if (std::find(turnsBefore_.begin(), turnsBefore_.end(), turn) == turnsBefore_.end()) return nullptr;
    }
    if (baked_.size() >= MAX_BAKED) {
        auto oldest = std::min_element(baked_.begin(), baked_.end(),
                                       [](const Baked& a, const Baked& b) { return a.lastUse < b.lastUse; });
        if (oldest->texture) SDL_DestroyTexture(oldest->texture);
        *oldest = baked_.back();
        baked_.pop_back();
    }
    baked_.push_back(bake(c));
    return baked_.back().texture ? &baked_.back() : nullptr;
}

void Pen::begin(const Rect& stage) {
    view = stage;
    counts = {};
    counts.viewPixels = static_cast<double>(stage.w) * static_cast<double>(stage.h);
    commands_.clear();
}

void Pen::clear(uint8_t r, uint8_t g, uint8_t b) {
    DrawCommand c;
    c.kind = DrawCommand::Clear;
    c.r = r;
    c.g = g;
    c.b = b;
    c.a = 255;
    commands_.push_back(c);
}

void Pen::clip(const SDL_Rect* clip) {
    DrawCommand c;
    c.kind = DrawCommand::Clip;
    if (clip) {
        c.x = static_cast<float>(clip->x);
        c.y = static_cast<float>(clip->y);
        c.w = static_cast<float>(clip->w);
        c.h = static_cast<float>(clip->h);
    }
    commands_.push_back(c);
}

void Pen::fill(const Rect& rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    DrawCommand c;
    c.kind = DrawCommand::Fill;
    c.r = r;
    c.g = g;
    c.b = b;
    c.a = a;
    // Opaque fills need no blending, which a software renderer pays for per pixel.
    c.blend = a < 255;
    c.x = rect.x;
    c.y = rect.y;
    c.w = rect.w;
    c.h = rect.h;
    commands_.push_back(c);
    ++counts.fills;
    counts.filledPixels += visibleArea(rect);
}

void Pen::copy(SDL_Texture* texture, int sy, int sh, const SDL_FRect& to, const SDL_Color& tint, bool blend,
               double degrees, SDL_RendererFlip flip, int sx, int sw) {
    DrawCommand c;
    c.kind = DrawCommand::Copy;
    c.texture = texture;
    c.sy = sy;
    c.sh = sh;
    c.sx = sx;
    c.sw = sw;
    c.x = to.x;
    c.y = to.y;
    c.w = to.w;
    c.h = to.h;
    c.r = tint.r;
    c.g = tint.g;
    c.b = tint.b;
    c.a = tint.a;
    c.blend = blend;
    // Half a turn with a flip is the other flip, unturned: copied as such.
    if (bakeTurns && software_ && (degrees == 180.0 || degrees == -180.0)) {
        degrees = 0.0;
        flip = static_cast<SDL_RendererFlip>(flip ^ (SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL));
    }
    c.degrees = degrees;
    c.flip = static_cast<uint8_t>(flip);
    commands_.push_back(c);
    counts.copiedPixels += visibleArea(Rect{to.x, to.y, to.w, to.h});
}

void Pen::replay() {
    // Flipped and turned pictures are made before any drawing: making one draws into it.
    const bool bakes = bakeTurns && software_;
    turnsSeen_.clear();
    if (bakes)
        for (const DrawCommand& c : commands_)
            if (turnedAtOwnSize(c)) baked(c, true);
    std::swap(turnsSeen_, turnsBefore_);
    for (const DrawCommand& c : commands_) {
        switch (c.kind) {
            case DrawCommand::Clear:
                SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
                SDL_RenderClear(sdl_);
                break;
            case DrawCommand::Clip: {
                SDL_Rect r{static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.w), static_cast<int>(c.h)};
                SDL_RenderSetClipRect(sdl_, c.w > 0 ? &r : nullptr);
                break;
            }
            case DrawCommand::Fill: {
                SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
                SDL_FRect f{c.x, c.y, c.w, c.h};
                if (!c.blend) SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
                SDL_RenderFillRectF(sdl_, &f);
                if (!c.blend) SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
                break;
            }
            case DrawCommand::Copy: {
                SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(c.texture, c.a);
                SDL_SetTextureBlendMode(c.texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                SDL_FRect f{c.x, c.y, c.w, c.h};
                SDL_Rect src{c.sx, c.sy, c.sw, c.sh};
                if (c.sh > 0 && c.sw == 0) SDL_QueryTexture(c.texture, nullptr, nullptr, &src.w, nullptr);
                const SDL_Rect* from = c.sh > 0 ? &src : nullptr;
                const Baked* ready = bakes && turnedAtOwnSize(c) ? baked(c, false) : nullptr;
                const int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
                if (ready && ready->margin > 0 &&
                    (x < ready->margin || y < ready->margin || x > BAKED_REACH || y > BAKED_REACH))
                    ready = nullptr;  // where it was not checked to land alike
                if (ready) {
                    SDL_SetTextureColorMod(ready->texture, c.r, c.g, c.b);
                    SDL_SetTextureAlphaMod(ready->texture, c.a);
                    SDL_SetTextureBlendMode(ready->texture, SDL_BLENDMODE_BLEND);
                    int w = 0, h = 0;
                    SDL_QueryTexture(ready->texture, nullptr, nullptr, &w, &h);
                    const SDL_Rect to{x + ready->dx, y + ready->dy, w, h};
                    SDL_RenderCopy(sdl_, ready->texture, nullptr, &to);
                } else if (c.degrees == 0.0 && c.flip == SDL_FLIP_NONE)
                    SDL_RenderCopyF(sdl_, c.texture, from, &f);
                else {
                    ++counts.turned;
                    SDL_RenderCopyExF(sdl_, c.texture, from, &f, c.degrees, nullptr,
                                      static_cast<SDL_RendererFlip>(c.flip));
                }
                break;
            }
        }
    }
}

bool Pen::finish(bool mayReuse, uint64_t texturesMade) {
    const bool same = mayReuse && texturesMade == lastMade_ && commands_ == last_;
    // A texture made since may sit where a let-go one was: what was made
    // from that one is not its picture.
    if (texturesMade != lastMade_) dropBaked();
    lastMade_ = texturesMade;
    if (!same) replay();
    std::swap(commands_, last_);
    commands_.clear();
    return !same;
}

}  // namespace platform
