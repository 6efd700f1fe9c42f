#pragma once
// What a frame draws, written down first and then drawn: the renderer can
// leave out what falls wholly outside the view, count what it draws, and
// see that a frame would draw exactly what the last one drew.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/render/DrawCounts.hpp"
#include "platform/widgets/StageView.hpp"

namespace platform {

struct DrawCommand {
    enum Kind : uint8_t { Clear, Clip, Fill, Copy };
    Kind kind = Fill;
    bool blend = true;
    uint8_t r = 0, g = 0, b = 0, a = 0;
    uint8_t flip = SDL_FLIP_NONE;
    SDL_Texture* texture = nullptr;
    int sy = 0, sh = 0;                // source rows; sh 0: the whole texture
    int sx = 0, sw = 0;                // source columns of those rows; sw 0: all of them
    float x = 0, y = 0, w = 0, h = 0;  // output pixels (Clip: the clip rectangle; w 0: none)
    double degrees = 0;
    bool operator==(const DrawCommand&) const = default;
};

class Pen {
public:
    explicit Pen(SDL_Renderer* sdl);
    ~Pen();
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;
    SDL_Renderer* sdl() const { return sdl_; }

    /// The stage's output rectangle: draws wholly outside it are left out.
    Rect view;
    /// Off: every draw is made, blended as asked (the reference frame).
    bool cull = true;
    bool unblendOpaque = true;
    /// Off: flipped and turned copies are the renderer's own (the reference
    /// frame). On, with SDL's software renderer (which makes a temporary
    /// picture for every flipped or turned copy), a picture copied flipped or
    /// turned at its own size is made so once, by the renderer itself, and
    /// kept for as long as it is copied so (a turn from its second frame on).
    bool bakeTurns = true;
    /// Flipped and turned pictures kept at most; the longest unused goes first.
    static constexpr std::size_t MAX_BAKED = 64;
    /// Turned pictures are checked to land alike anywhere this far into the output.
    static constexpr int BAKED_REACH = 2048;
    /// What the frame written so far draws.
    DrawCounts counts;

    /// Starts a frame over the stage `view`.
    void begin(const Rect& stage);
    void clear(uint8_t r, uint8_t g, uint8_t b);
    /// Limits what follows to `clip` (null: the whole output).
    void clip(const SDL_Rect* clip);
    void fill(const Rect& rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    /// Copies rows `sy` .. `sy + sh` of `texture` (sh 0: all of it), columns
    /// `sx` .. `sx + sw` of them (sw 0: all), to `to`, tinted and turned as given.
    void copy(SDL_Texture* texture, int sy, int sh, const SDL_FRect& to, const SDL_Color& tint, bool blend,
              double degrees, SDL_RendererFlip flip, int sx = 0, int sw = 0);
    /// SDL's software renderer, which puts a copy's pixels on whole output
    /// pixels (its corner truncated): a part of a picture copied to the whole
    /// pixel where the whole copy puts it writes the same pixels.
    bool software() const { return software_; }

    /// Draws what was written, unless `mayReuse` and it is exactly what the
    /// last frame drew with the same textures (`texturesMade` unchanged):
    /// then nothing is drawn and false comes back.
    bool finish(bool mayReuse, uint64_t texturesMade);
    /// What the last finished frame drew (or would have, when reused).
    const std::vector<DrawCommand>& drawn() const { return last_; }

    /// Output pixels of `r` inside the view.
    double visibleArea(const Rect& r) const {
        float w = std::min(r.x + r.w, view.x + view.w) - std::max(r.x, view.x);
        float h = std::min(r.y + r.h, view.y + view.h) - std::max(r.y, view.y);
        return w > 0.f && h > 0.f ? static_cast<double>(w) * static_cast<double>(h) : 0.0;
    }
    /// Whether a rectangle turned `degrees` about its centre can touch the view.
    bool shows(const Rect& r, double degrees = 0.0) const {
        if (!cull) return true;
        float hw = r.w * 0.5f, hh = r.h * 0.5f;
        if (degrees != 0.0) {
            float a = static_cast<float>(degrees * DEG_TO_RAD), c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
            float bw = hw * c + hh * s, bh = hw * s + hh * c;
            hw = bw;
            hh = bh;
        }
        // A pixel of slack: the renderer rounds edges outwards as well as in.
        float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
        return cx + hw > view.x - 1.f && cx - hw < view.x + view.w + 1.f && cy + hh > view.y - 1.f &&
               cy - hh < view.y + view.h + 1.f;
    }

private:
    struct Baked {
        SDL_Texture* source;
        double degrees;
        uint8_t flip;
        SDL_Texture* texture;  // null: it cannot be made so (the renderer's own copy is used)
        int dx, dy;            // where it lands from the copy's truncated corner
        int margin;            // a turned one lands alike only from this far into the output
        uint64_t lastUse;
    };
    void replay();
    /// The kept picture for copy `c`, made (at its second frame, for a turn)
    /// when first asked for; null when the renderer's own copy is to be used.
    const Baked* baked(const DrawCommand& c, bool make);
    Baked bake(const DrawCommand& c);
    void dropBaked();
    SDL_Renderer* sdl_;
    bool software_ = false;
    std::vector<Baked> baked_;
    // Turns seen in the last frame drawn and this one: a turn is made at its second frame.
    std::vector<std::pair<SDL_Texture*, double>> turnsSeen_, turnsBefore_;
    uint64_t uses_ = 0;
    std::vector<uint32_t> pixels_;              // a picture being made, read back
    std::vector<DrawCommand> commands_, last_;  // this frame's and the last drawn one's
    uint64_t lastMade_ = 0;
};

}  // namespace platform
