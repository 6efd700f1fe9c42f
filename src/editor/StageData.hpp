#pragma once
// The edited stage as data: its object descriptions exactly as the scene
// file holds them, and the steps that change them (each an undoable
// EditLog step). Nothing here makes a live object.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.hpp"
#include "platform/scene/EditLog.hpp"

namespace editor {

using nlohmann::json;
using Step = platform::EditLog::Step;

/// The editor's layers: what an object is for, read from its description.
enum class Layer : uint8_t { Terrain, Scenery, Things, Markers, Count };
inline constexpr std::size_t LAYER_COUNT = static_cast<std::size_t>(Layer::Count);
/// "TERRAIN", "SCENERY", "ENEMIES AND ITEMS", "MARKERS"
const char* layerTitle(Layer layer);

/// Walls are terrain, prefab copies (enemies, turrets, pick-ups) things,
/// other pictures scenery, the rest markers.
Layer layerOf(const json& desc);
/// False for objects without a place of their own on the map (the stage
/// manager, the canvas): they are edited in the properties only.
bool onMap(const json& desc);

platform::Vec3 positionOf(const json& desc);

/// Object descriptions of the stage, "objects" of the scene file.
const json& objectsOf(const json& stage);

/// Puts a copy of `prefab` at `at` as the last object.
Step placeStep(const json& stage, const std::string& prefab, platform::Vec3 at);
/// Adds copies of the objects at `indices`, moved by `by` (their ids left
/// out: an id names one object).
Step duplicateStep(const json& stage, const std::vector<std::size_t>& indices, platform::Vec3 by);
/// Takes out the objects at `indices`.
Step removeStep(const json& stage, std::vector<std::size_t> indices);
/// Moves the objects at `indices` by `by`.
Step moveStep(const json& stage, const std::vector<std::size_t>& indices, platform::Vec3 by);
/// Sets one setting of the object at `index`: in its "set" for a prefab
/// copy (its component `type`), in its `component`-th component otherwise.
Step settingStep(const json& stage, std::size_t index, const std::string& type, std::size_t component,
                 const std::string& setting, const json& value);

/// A copy of a shipped stage as the player's own: its scores go to a board
/// of its own (and never become the game's best), it starts a run (lives and
/// score afresh) and its clear leads back to the title.
void makeOwn(json& stage, const std::string& name, const std::string& titleScene);
/// A stage to start from: `from` without its enemies, turrets and pick-ups.
json templateOf(const json& from);
/// The id of the object the stage manager spawns the craft at ("" if none).
std::string spawnId(const json& stage);
/// The stage to play from `at`: the craft's spawn marker and the camera moved there.
json playFrom(const json& stage, platform::Vec3 at);

/// The object index an error path ("/objects/12/...") names, if any.
std::optional<std::size_t> objectOfPath(const std::string& path);

}  // namespace editor
