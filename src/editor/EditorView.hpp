#pragma once
// What the editor shows of the stage: a stand-in object per object of the
// stage data, drawn with the pictures the real one shows (a prefab's own
// sprites, a marked placeholder for a prefab that is gone, a marker for an
// object without a picture), and over them the grid, the camera's frame,
// the cursor, the selection and the box being drawn.
#include <cstddef>
#include <vector>

#include "editor/StageData.hpp"
#include "platform/core/AssetRefs.hpp"
#include "platform/core/ObjectRef.hpp"

namespace platform {
class World;
class SceneObject;
}  // namespace platform

namespace editor {

struct ViewArt {
    platform::SpriteRef cursor, frame, select, grid, marker, missing;
};

class EditorView {
public:
    EditorView(platform::World& world, ViewArt art) : world_(world), art_(std::move(art)) {}
    EditorView(const EditorView&) = delete;
    EditorView& operator=(const EditorView&) = delete;

    /// Makes the stand-ins afresh from the stage data.
    void rebuild(const json& stage);
    /// Shows or hides the stand-ins of hidden layers.
    void showLayers(const json& stage, const std::vector<bool>& hidden);
    /// The stand-in of object `i` drawn `by` away from its place (carrying).
    void offset(const json& stage, const std::vector<std::size_t>& indices, platform::Vec3 by);

    /// The object under `at`, of the layers not hidden or locked.
    std::optional<std::size_t> pick(const json& stage, platform::Vec3 at, const std::vector<bool>& hidden,
                                    const std::vector<bool>& locked);
    /// The objects overlapping the box from `a` to `b`, of layers not hidden or locked.
    std::vector<std::size_t> pickBox(const json& stage, platform::Vec3 a, platform::Vec3 b,
                                     const std::vector<bool>& hidden, const std::vector<bool>& locked);

    /// The cursor, the camera frame around it (the game's view, 10 units
    /// tall), the grid over `view` of `halfHeight`, the selection outlines
    /// and the box from `boxFrom` (when set).
    void overlay(platform::Vec3 cursor, float frameY, platform::Vec3 view, float halfHeight, float gridStep, bool grid,
                 const std::vector<std::size_t>& selected, const platform::Vec3* boxFrom);

    /// Markers on the points of an outline being edited (world units), the
    /// `nearest` one larger; none when `points` is empty.
    void showPoints(const std::vector<platform::Vec3>& points, std::size_t nearest);

    std::size_t standIns() const { return standIns_.size(); }
    /// Stand-ins drawn as a placeholder for a prefab that does not load.
    std::size_t placeholders() const { return placeholders_; }

private:
    platform::SceneObject& make(const char* name);
    /// The pictures of `from` and its children, placed and sized as the
    /// prefab's own scales draw them (`scale`: the scale down to `from`).
    void addSprites(platform::SceneObject& to, const platform::SceneObject& from, platform::Vec3 offset,
                    platform::Vec3 scale);
    bool addSpritesFromData(platform::SceneObject& to, const json& desc, platform::Vec3 offset, int depth);
    void addSprite(platform::SceneObject& to, const platform::SpriteRef& sprite, platform::Vec3 size, int32_t layer);
    void clear(std::vector<platform::ObjectRef>& objects);
    std::vector<platform::SceneObject*> candidates(const json& stage, const std::vector<bool>& hidden,
                                                   const std::vector<bool>& locked);
    platform::SceneObject& outline(std::size_t k);

    platform::World& world_;
    ViewArt art_;
    std::vector<platform::ObjectRef> standIns_, outlines_, gridTiles_, points_;
    platform::ObjectRef cursor_, frame_, box_;
    std::size_t placeholders_ = 0;
};

}  // namespace editor
