#pragma once
// Draws a frame: the camera's view of the world (sprite views and text meshes
// by layer then order), the canvases on top, then any service overlay.
#include <cstdint>
#include <optional>
#include <vector>

#include <memory>

#include "platform/render/DrawCounts.hpp"
#include "platform/render/SpriteCache.hpp"
#include "platform/render/TextCache.hpp"
#include "platform/render/WidgetPainter.hpp"
#include "platform/widgets/StageView.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class Assets;
class FrameStats;
class OverlaySource;
class Bands;
struct DrawCommand;
class Pen;
class SceneObject;
class SpriteView;
class TextMesh;
class World;

/// What the renderer may leave out of a frame without changing a pixel of it.
struct DrawOptions {
    /// Objects, texts and widgets wholly outside the view are not drawn.
    bool cull = true;
    /// What opaque pictures wholly cover is not drawn (the camera's background fill too).
    bool skipCovered = true;
    /// Opaque pictures copied at their own size are copied without blending.
    bool unblendOpaque = true;
    /// Pictures copied flipped or turned (SDL's software renderer) are made so once and kept.
    bool bakeTurns = true;
    /// Everything drawn and blended as asked: the frame the others must match.
    static DrawOptions reference() { return {false, false, false, false}; }
};

class Renderer {
public:
    /// `spriteStore`: a folder large sprites are kept in once drawn, read
    /// back at later starts (none when empty).
    Renderer(SDL_Renderer* renderer, const Assets& assets, DrawOptions options = {},
             const std::filesystem::path& spriteStore = {});
    ~Renderer();

    /// Draws everything into the renderer's back buffer (not presented), and
    /// the frame-time panel (F3) over it when `panel` is given. A scene the
    /// world has staged ahead since the last draw gets its sprites prepared.
    void draw(const World& world, const std::vector<const OverlaySource*>& overlays, const FrameStats* panel = nullptr);
    /// The same, unless the frame would be exactly the last one drawn: then
    /// nothing is drawn (the frame on screen stands) and false comes back.
    /// Only for a frame that is presented whenever this says it was drawn.
    bool redraw(const World& world, const std::vector<const OverlaySource*>& overlays, const FrameStats* panel);
    /// Starts drawing, off the frame thread, every sprite the staged scene
    /// under `roots` shows when it comes in, at the sizes it shows them.
    void prepare(const std::vector<SceneObject*>& roots, bool touchButtons);
    /// The letterboxed stage for the renderer's current output size.
    StageView view() const;
    /// Lets idle textures go; once per frame, with the game clock.
    void endFrame(double gameSeconds);
    /// What the last draw (or redraw, drawn or not) draws.
    const DrawCounts& counts() const;
    /// What the last frame drawn drew, in order (a benchmark replays it by hand).
    const std::vector<DrawCommand>& drawn() const;
    void setOptions(DrawOptions options);

    /// A picture of `like` (its own sprite, not its children's) drawn at
    /// `position`, translucent, just under it: the ghost of a best run.
    struct Ghost {
        const SceneObject* like;
        Vec3 position;
        float alpha;
    };
    /// Drawn with every frame until set again; nothing: none.
    void setGhost(std::optional<Ghost> ghost) { ghost_ = ghost; }

    SpriteCache& sprites() { return sprites_; }
    TextCache& texts() { return texts_; }

    /// Bold world text uses this font, regular text the other.
    static constexpr const char* BOLD_FONT = "DejaVuSans-Bold";
    static constexpr const char* REGULAR_FONT = "DejaVuSans";

private:
    /// A picture of the world as it lands on screen.
    struct Item {
        int32_t layer, order;
        uint32_t seq;  // collection order: equal layers and orders keep it
        SDL_Texture* texture;
        Rect rect;
        Color color;
        float degrees;
        int flip;
        const Bands* bands;
        uint64_t hidden;  // bands wholly under solid rows of pictures above (bit b: band b)
    };
    /// Writes the frame down for the pen.
    void write(const World& world, const std::vector<const OverlaySource*>& overlays, const FrameStats* panel);
    uint64_t texturesMade() const;
    void drawWorld(const World& world, const StageView& view);
    /// Where a sprite view or text mesh lands; false when it shows nothing.
    bool placeSprite(const SceneObject& o, const SpriteView& s, const StageView& view, Vec3 eye, float cameraSize,
                     Item& out, Vec3 shift = {});
    /// The ghost's picture of `s`, added to the items when it shows.
    void placeGhost(const SceneObject& o, const SpriteView& s, const StageView& view, Vec3 eye, float cameraSize,
                    uint32_t& seq);
    bool placeText(const SceneObject& o, const TextMesh& t, const StageView& view, Vec3 eye, float cameraSize,
                   Item& out);
    /// The lowest of the sorted items not hidden under opaque pictures above
    /// it; 0 and false when the camera's background still shows somewhere.
    bool coveredBelow(std::size_t& first);
    /// Marks the bands of the items from `first` up that solid rows of
    /// pictures above them wholly cover.
    void hideUnderSolidRows(std::size_t first);

    SDL_Renderer* renderer_;
    DrawOptions options_;
    std::unique_ptr<Pen> pen_;  // before the painters that draw with it
    SpriteCache sprites_;
    TextCache texts_;
    WidgetPainter widgets_;
    std::vector<Item> items_;
    std::vector<std::pair<int, int>> spans_;  // output columns the opaque strips cover
    // Per strip of Bands::ROWS output rows from the view's top: the columns
    // solid rows of pictures already looked at cover, merged.
    std::vector<std::vector<std::pair<int, int>>> strips_;
    uint64_t scenesPrepared_ = 0;  // the world's count when its ready scenes were last seen
    std::optional<Ghost> ghost_;
};

}  // namespace platform
