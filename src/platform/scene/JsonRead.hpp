#pragma once
// The one way game data files are read as JSON (scenes, prefabs, config):
// every problem a hostile file can cause becomes a load error, never a throw,
// a stack overflow or a value the game cannot hold.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/LoadError.hpp"

namespace platform {

/// Deepest nesting of lists and objects a data file may have (shipped scenes use 12).
inline constexpr int MAX_JSON_DEPTH = 64;
/// Largest data file read, in bytes.
inline constexpr std::size_t MAX_JSON_BYTES = 64u << 20;
/// Most objects one scene or prefab may expand to, its prefabs' objects
/// included: prefabs that include each other twice over double at each level.
inline constexpr std::size_t MAX_EXPANDED_OBJECTS = 100000;
/// Most prefabs loading inside each other at once.
inline constexpr std::size_t MAX_PREFAB_NESTING = 32;

/// Parses `text`; a syntax error, nesting deeper than MAX_JSON_DEPTH or a
/// number beyond double range is one error naming `shown` and the line.
bool parseJson(std::string_view text, const std::string& shown, nlohmann::json& out, LoadErrors& errors);
/// Reads a regular file and parses it as above.
bool readJsonFile(const std::filesystem::path& file, const std::string& shown, nlohmann::json& out, LoadErrors& errors);

/// A data file read and parsed ahead, off the frame thread: what
/// readJsonFile gave for `path`, its errors naming the file as shown.
struct ParsedFile {
    std::filesystem::path path;
    nlohmann::json json;
    LoadErrors errors;
    bool ok = false;
};

}  // namespace platform
