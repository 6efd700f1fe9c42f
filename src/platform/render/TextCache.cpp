#include "platform/render/TextCache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "platform/core/Files.hpp"
#include "platform/core/Printable.hpp"
#include "platform/scene/Assets.hpp"

namespace platform {

TextCache::TextCache(SDL_Renderer* renderer, const Assets& assets) : renderer_(renderer) {
    spare_.reserve(256);
    started_ = TTF_Init() == 0;  // counted: each cache pairs it with its TTF_Quit
    if (!started_) std::fprintf(stderr, "no text: %s\n", TTF_GetError());
    for (const std::string& name : assets.list("fonts", ".ttf")) {
        auto path = assets.find("fonts", name, ".ttf");
        std::string bytes, why;
        if (path && readRegularFile(*path, MAX_FONT_BYTES, bytes, why))
            fontBytes_[name] = std::move(bytes);
        else if (path)
            std::fprintf(stderr, "font \"%s\": %s %s\n", name.c_str(), printable(assets.display(*path)).c_str(),
                         why.c_str());
    }
}

TextCache::~TextCache() {
    for (auto& [key, e] : texts_)
        if (e.rendered.texture) SDL_DestroyTexture(e.rendered.texture);
    // A missing font's keys hold the fallback's fonts too: each is closed once.
    std::set<TTF_Font*> open;
    for (auto& [key, f] : fonts_)
        if (f) open.insert(f);
    for (TTF_Font* f : open) TTF_CloseFont(f);
    if (started_) TTF_Quit();
}

TTF_Font* TextCache::font(const std::string& name, int pixelSize, int outline) {
    std::string key = name + '/' + std::to_string(pixelSize) + '/' + std::to_string(outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = nullptr;
    auto bytes = fontBytes_.find(name);
    if (bytes != fontBytes_.end())
        f = TTF_OpenFontRW(SDL_RWFromConstMem(bytes->second.data(), static_cast<int>(bytes->second.size())), 1,
                           pixelSize);
    if (!f) {
        if (!reported_[name])
            std::fprintf(
                stderr, "%s\n",
                printable("font \"" + name + "\": " +
                          (bytes != fontBytes_.end() ? std::string(TTF_GetError()) : "no fonts/" + name + ".ttf"))
                    .c_str());
        reported_[name] = true;
        if (name != FALLBACK_FONT) f = font(FALLBACK_FONT, pixelSize, outline);
    } else if (outline > 0) {
        TTF_SetFontOutline(f, outline);
    }
    fonts_[key] = f;
    return f;
}

static int wrappedAlign(TextAlign a) {
    switch (a) {
        case TextAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::Center: break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

// The picture a text would make, measured before it is made: a label of a
// few hundred thousand characters would otherwise take gigabytes.
static bool fitsTheLimit(TTF_Font* font, const std::string& text, long long& w, long long& h) {
    w = 0;
    h = 0;
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t nl = std::min(text.find('\n', at), text.size());
        int lw = 0, lh = 0;
        if (nl > at && TTF_SizeUTF8(font, text.substr(at, nl - at).c_str(), &lw, &lh) == 0)
            w = std::max<long long>(w, lw);
        h += TTF_FontLineSkip(font);
        at = nl + 1;
    }
    return w * h <= TextCache::MAX_TEXT_PIXELS;
}

TextCache::Rendered TextCache::render(const std::string& fontName, int pixelSize, const std::string& text, int outline,
                                      TextAlign align) {
    if (!started_ || text.empty() || pixelSize < 1) return {};
    pixelSize = std::min(pixelSize, MAX_PIXEL_SIZE);
    // Written into the same string each time: looking a text up allocates nothing.
    key_.clear();
    key_ += fontName;
    char number[48];
    const int n = std::snprintf(number, sizeof number, "/%d/%d/%d/", pixelSize, outline, static_cast<int>(align));
    key_.append(number, static_cast<std::size_t>(n));
    key_ += text;
    auto it = texts_.find(key_);
    if (it != texts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.rendered;
    }
    Entry e;
    e.lastUsed = frame_;
    TTF_Font* fill = font(fontName, pixelSize, 0);
    SDL_Surface* body = nullptr;
    long long w = 0, h = 0;
    if (fill && !fitsTheLimit(fill, text, w, h)) {
        if (!toldLarge_)
            std::fprintf(
                stderr,
                "a text of %zu bytes at %d pixels would be %lld x %lld pixels; at most %lld in all: not drawn\n",
                text.size(), pixelSize, w, h, MAX_TEXT_PIXELS);
        toldLarge_ = true;
        fill = nullptr;
    }
    if (fill) {
        TTF_SetFontWrappedAlign(fill, wrappedAlign(align));
        body = TTF_RenderUTF8_Blended_Wrapped(fill, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    }
    if (body && outline > 0) {
        // The outline is the same text, drawn fatter in black underneath.
        TTF_Font* fat = font(fontName, pixelSize, outline);
        SDL_Surface* edge = nullptr;
        if (fat) {
            TTF_SetFontWrappedAlign(fat, wrappedAlign(align));
            edge = TTF_RenderUTF8_Blended_Wrapped(fat, text.c_str(), SDL_Color{0, 0, 0, 255}, 0);
        }
        if (edge) {
            SDL_Rect at{outline, outline, body->w, body->h};
            SDL_SetSurfaceBlendMode(body, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(body, nullptr, edge, &at);
            SDL_FreeSurface(body);
            body = edge;
        }
    }
    if (body) {
        e.rendered = {SDL_CreateTextureFromSurface(renderer_, body), body->w, body->h};
        ++made_;
        if (e.rendered.texture) SDL_SetTextureBlendMode(e.rendered.texture, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(body);
    }
    // A node let go earlier takes the new text: its key's room and its place
    // in the table are reused, so a counting score allocates nothing here.
    if (!spare_.empty()) {
        auto node = std::move(spare_.back());
        spare_.pop_back();
        node.key() = key_;
        node.mapped() = e;
        texts_.insert(std::move(node));
    } else {
        texts_.emplace(key_, e);
    }
    return e.rendered;
}

void TextCache::endFrame() {
    ++frame_;
    if (frame_ % 16 != 0) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed <= IDLE_FRAMES) {
            ++it;
            continue;
        }
        if (it->second.rendered.texture) SDL_DestroyTexture(it->second.rendered.texture);
        auto next = std::next(it);
        spare_.push_back(texts_.extract(it));
        it = next;
    }
}

}  // namespace platform
