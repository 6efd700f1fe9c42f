#pragma once
// Fonts from assets/fonts and rendered lines of text as textures. Text is
// rendered white (with a black outline) and tinted when drawn, so fades and
// colour changes cost nothing; a text not drawn for a while is let go.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/widgets/TextLabel.hpp"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace platform {

class Assets;

class TextCache {
public:
    static constexpr const char* FALLBACK_FONT = "DejaVuSans-Bold";
    /// A text not drawn for this many frames is let go. Short, because a
    /// counting score makes a new text every frame.
    static constexpr uint64_t IDLE_FRAMES = 120;
    static constexpr int MAX_PIXEL_SIZE = 512;
    /// Limits on what is drawn: a font file's size and the pixels of a text's
    /// picture (larger is not drawn).
    static constexpr std::size_t MAX_FONT_BYTES = 16u << 20;
    static constexpr long long MAX_TEXT_PIXELS = 8ll << 20;

    TextCache(SDL_Renderer* renderer, const Assets& assets);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// True when SDL_ttf started; without it no text is drawn.
    bool ok() const { return started_; }

    struct Rendered {
        SDL_Texture* texture = nullptr;  ///< nullptr for empty text or no font
        int w = 0, h = 0;
    };
    /// `text` (lines split at '\n') in `font` at `pixelSize`, with an outline
    /// `outline` pixels wide (0: none). A picture past the limit is not drawn,
    /// and that is said once on stderr.
    Rendered render(const std::string& font, int pixelSize, const std::string& text, int outline, TextAlign align);
    void endFrame();
    /// Textures made since the cache started.
    uint64_t made() const { return made_; }

private:
    TTF_Font* font(const std::string& name, int pixelSize, int outline);
    struct Entry {
        Rendered rendered;
        uint64_t lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    bool started_ = false;
    // Every font file, read when the cache starts: text drawn later opens no file.
    std::unordered_map<std::string, std::string> fontBytes_;
    std::unordered_map<std::string, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> texts_;
    std::vector<std::unordered_map<std::string, Entry>::node_type> spare_;  // let go, kept for new texts
    std::unordered_map<std::string, bool> reported_;
    std::string key_;  // the last text looked up
    bool toldLarge_ = false;
    uint64_t frame_ = 0;
    uint64_t made_ = 0;
};

}  // namespace platform
