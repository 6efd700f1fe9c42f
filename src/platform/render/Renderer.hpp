#pragma once
// Draws a frame: the camera's view of the world (sprite views and text meshes
// by layer then order), the canvases on top, then any service overlay.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/render/SpriteCache.hpp"
#include "platform/widgets/StageView.hpp"
#include "platform/render/TextCache.hpp"
#include "platform/render/WidgetPainter.hpp"

struct SDL_Renderer;

namespace platform {

class Assets;
class FrameStats;
class OverlaySource;
class SceneObject;
class SpriteView;
class TextMesh;
class World;

class Renderer {
public:
    Renderer(SDL_Renderer* renderer, const Assets& assets);

    /// Draws everything into the renderer's back buffer (not presented). A
    /// scene the world has staged ahead since the last draw gets its sprites prepared.
    void draw(const World& world, const std::vector<const OverlaySource*>& overlays);
    /// Starts drawing, off the frame thread, every sprite the staged scene
    /// under `roots` shows when it comes in, at the sizes it shows them.
    void prepare(const std::vector<SceneObject*>& roots, bool touchButtons);
    /// The frame-time panel (F3) over what was drawn.
    void drawFrameStats(const FrameStats& stats);
    /// The letterboxed stage for the renderer's current output size.
    StageView view() const;
    /// Lets idle textures go; once per frame, with the game clock.
    void endFrame(double gameSeconds);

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
    struct Item {
        int32_t layer, order;
        const SceneObject* object;
        const SpriteView* sprite;  ///< one of these two is set
        const TextMesh* text;
        Vec3 shift{};  ///< drawn this far from the object (the ghost)
        float alpha = 1.f;
    };
    void drawWorld(const World& world, const StageView& view);
    void drawItem(const Item& item, const StageView& view, Vec3 eye, float cameraSize);

    SDL_Renderer* renderer_;
    SpriteCache sprites_;
    TextCache texts_;
    WidgetPainter widgets_;
    std::vector<Item> items_;
    uint64_t scenesPrepared_ = 0;  // the world's count when its ready scenes were last seen
    std::optional<Ghost> ghost_;
};

}  // namespace platform
