#pragma once
// How the editor's view and cursor move, shared by its keys and its mouse.
namespace editor {

/// Cursor steps in world units, with snap to the grid and without.
inline constexpr float SNAP_STEP = 0.5f, FREE_STEP = 0.1f;
/// The view's half height in world units (the game's is 5), and one zoom step.
inline constexpr float MIN_ZOOM = 2.5f, MAX_ZOOM = 20.f, ZOOM_FACTOR = 1.25f;

/// Frames a second the editor paces itself to: smooth for a cursor and a
/// view, without spending a stage's 800 on a map of thousands of stand-ins.
inline constexpr int EDITOR_FPS = 120;

/// Half the view's width for a half height: the canvas is 16:9.
inline constexpr float halfWidth(float halfHeight) { return halfHeight * 16.f / 9.f; }

}  // namespace editor
