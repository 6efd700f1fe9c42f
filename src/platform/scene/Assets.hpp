#pragma once
// Where data files come from: the --assets folder first, then the shipped
// assets, then assets generated at build time (sounds); scenes also from the
// player's own stages folder, after all of those, so a custom stage never
// stands in for a shipped one.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/scene/SvgFile.hpp"
#include "platform/scene/WavFile.hpp"

namespace platform {

class Assets {
public:
    explicit Assets(std::vector<std::filesystem::path> roots);

    /// Shipped folders found next to the binary, under the install prefix or in
    /// the source tree, in that order, with `overrideDir` (if any) first.
    static Assets discover(const std::optional<std::filesystem::path>& overrideDir);

    /// A plain identifier: letters, digits, '_' and '-', 1 to 64 characters.
    /// Anything else is refused and never becomes a path.
    static bool isPlainName(std::string_view name);

    /// The first existing `<root>/<folder>/<name><ext>`, or nothing when the
    /// name is not plain or no root has it.
    std::optional<std::filesystem::path> find(std::string_view folder, std::string_view name,
                                              std::string_view ext) const;
    /// A sound by name: sounds/<name>.wav, else sounds/<name>.ogg (music).
    std::optional<std::filesystem::path> findSound(std::string_view name) const;
    /// Every plain name with that extension in that folder across all roots.
    std::vector<std::string> list(std::string_view folder, std::string_view ext) const;
    /// A path for messages: relative to its root, e.g. "assets/scenes/Stage01.json".
    std::string display(const std::filesystem::path& p) const;

    const std::vector<std::filesystem::path>& roots() const { return roots_; }

    /// The folder of the player's own stages (the data folder's `stages/`):
    /// searched for scenes after every root, and the one place the editor writes.
    void setStageFolder(std::filesystem::path folder) { stageFolder_ = std::move(folder); }
    const std::optional<std::filesystem::path>& stageFolder() const { return stageFolder_; }
    /// True when `name` is a scene of the player's stages folder, not one of the roots'.
    bool isCustomStage(std::string_view name) const;

    /// The sprite `name`, read and checked the first time anyone asks and
    /// kept for the whole run; nullptr when no root has sprites/<name>.svg.
    const SvgFile* sprite(const std::string& name) const;
    /// A sprite or sound file read ahead, off the frame thread, from the
    /// path find() or findSound() gave for `name`: the first sprite(name) or
    /// sound(name) takes it instead of looking for the file and reading it.
    /// Ignored when `name` was read already.
    void offer(const std::string& name, SvgFile file) const;
    void offer(const std::string& name, WavFile file) const;
    /// The names of the sprites, and of the sounds, read or offered so far
    /// (and of the sprites looked for in vain).
    std::unordered_set<std::string> spritesKnown() const;
    std::unordered_set<std::string> soundsKnown() const;
    /// Sprite and sound files looked for so far (each is read once).
    std::size_t filesRead() const { return sprites_.size() + missingSprites_.size() + sounds_.size(); }
    /// The sound `name`, read and checked the same way; nullptr when the
    /// sound findSound() picks is no sounds/<name>.wav.
    const WavFile* sound(const std::string& name) const;

private:
    /// The roots, then the stages folder when `folder` is "scenes".
    std::vector<std::filesystem::path> folders(std::string_view folder) const;
    std::vector<std::filesystem::path> roots_;
    std::optional<std::filesystem::path> stageFolder_;
    // Filled lazily by const readers (the loader and the renderer share it);
    // nodes stay put, so the pointers handed out stay valid.
    mutable std::unordered_map<std::string, SvgFile> sprites_;
    mutable std::unordered_map<std::string, bool> missingSprites_;
    mutable std::unordered_map<std::string, SvgFile> offeredSprites_;
    mutable std::unordered_map<std::string, WavFile> sounds_, offeredSounds_;
};

}  // namespace platform
