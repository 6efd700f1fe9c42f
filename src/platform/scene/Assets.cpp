/*
 * Finds data files by plain name in an ordered list of root folders, and keeps the sprites and
 * sounds it has read. A lookup walks the roots in order and the first hit wins, so an earlier
 * folder overrides a later one. Sprites and sounds move from offered to kept on first use, or are
 * read from disk if nobody offered them. The const methods change these maps without taking a
 * lock, so calls that touch them must not overlap.
 */
#include "platform/scene/Assets.hpp"

#include <algorithm>
#include <set>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

Assets::Assets(std::vector<fs::path> roots) : roots_(std::move(roots)) {}

// On Linux this link names the running binary, so assets are found whatever the working directory
// is; if it cannot be read, the working directory is used.
static fs::path executableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

Assets Assets::discover(const std::optional<fs::path>& overrideDir) {
    std::vector<fs::path> roots;
    // Added without a check, unlike the folders below: an override that does not exist stays in
    // the list and simply has no files.
    if (overrideDir) roots.push_back(*overrideDir);
    fs::path exe = executableDir();
    for (const fs::path& p : {exe / "assets", exe / "../share/rotorstorm/assets", fs::path(RS_SOURCE_ASSETS),
                              fs::path(RS_GENERATED_ASSETS)}) {
        std::error_code ec;
        // Canonical paths drop the ".." of the install prefix, which keeps display() and messages
        // readable.
        if (fs::is_directory(p, ec)) roots.push_back(fs::weakly_canonical(p, ec));
    }
    return Assets(std::move(roots));
}

bool Assets::isPlainName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        // With no dot or slash allowed, a name cannot climb out of its folder or bring its own
        // extension.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

std::vector<fs::path> Assets::folders(std::string_view folder) const {
    std::vector<fs::path> out;
    for (auto& root : roots_) out.push_back(root / folder);
    // The stages folder holds scenes directly, so no "scenes" is appended to it.
    if (stageFolder_ && folder == "scenes") out.push_back(*stageFolder_);
    return out;
}

std::optional<fs::path> Assets::find(std::string_view folder, std::string_view name, std::string_view ext) const {
    if (!isPlainName(name)) return std::nullopt;
    for (auto& dir : folders(folder)) {
        fs::path p = dir / (std::string(name) + std::string(ext));
        // The error code keeps an unreadable folder from throwing; it counts as a miss and the
        // search goes on.
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::optional<fs::path> Assets::findSound(std::string_view name) const {
    if (!isPlainName(name)) return std::nullopt;
    // Root by root, so a sound in an --assets folder wins whatever its format.
    for (auto& root : roots_)
        for (const char* ext : {".wav", ".ogg"}) {
            fs::path p = root / "sounds" / (std::string(name) + ext);
            std::error_code ec;
            if (fs::is_regular_file(p, ec)) return p;
        }
    return std::nullopt;
}

// Goes through find(), so a stage that shares its name with a scene in a root is not custom: the
// root's file is the one that loads.
bool Assets::isCustomStage(std::string_view name) const {
    auto file = find("scenes", name, ".json");
    return file && stageFolder_ && file->parent_path() == *stageFolder_;
}

std::vector<std::string> Assets::list(std::string_view folder, std::string_view ext) const {
    // The set removes names found in several roots and returns them sorted, whatever order the
    // disk gives.
    std::set<std::string> names;
    for (auto& dir : folders(folder)) {
        std::error_code ec;
        for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
            const fs::path& p = it->path();
            // Only what find() would hand out: a folder, FIFO or dangling link is no asset.
            if (p.extension() == ext && isPlainName(p.stem().string()) && fs::is_regular_file(p, ec))
                names.insert(p.stem().string());
            // The check of a dangling link can leave an error behind, which would end the loop
            // before the remaining files.
            ec.clear();
        }
    }
    return {names.begin(), names.end()};
}

// Looks in the kept sprites, the known misses, the offered ones and last on disk.
const SvgFile* Assets::sprite(const std::string& name) const {
    if (auto it = sprites_.find(name); it != sprites_.end()) return &it->second;
    if (missingSprites_.count(name)) return nullptr;
    if (auto it = offeredSprites_.find(name); it != offeredSprites_.end()) {
        // The pointer is into the kept map, so erasing the emptied offer does not touch it.
        const SvgFile* svg = &sprites_.emplace(name, std::move(it->second)).first->second;
        offeredSprites_.erase(it);
        return svg;
    }
    auto path = find("sprites", name, ".svg");
    if (!path) {
        // A miss is remembered, so asking every frame does not search the disk again; a file added
        // later in the run is not noticed.
        missingSprites_[name] = true;
        return nullptr;
    }
    return &sprites_.emplace(name, SvgFile::read(*path)).first->second;
}

std::unordered_set<std::string> Assets::spritesKnown() const {
    std::unordered_set<std::string> names;
    for (auto* known : {&sprites_, &offeredSprites_})
        for (auto& [name, svg] : *known) names.insert(name);
    for (auto& [name, missing] : missingSprites_) names.insert(name);
    return names;
}

std::unordered_set<std::string> Assets::soundsKnown() const {
    std::unordered_set<std::string> names;
    for (auto* known : {&sounds_, &offeredSounds_})
        for (auto& [name, wav] : *known) names.insert(name);
    return names;
}

// emplace() does not replace, so the first of several offers for a name stays.
void Assets::offer(const std::string& name, SvgFile file) const {
    if (!sprites_.count(name) && !missingSprites_.count(name)) offeredSprites_.emplace(name, std::move(file));
}

void Assets::offer(const std::string& name, WavFile file) const {
    if (!sounds_.count(name)) offeredSounds_.emplace(name, std::move(file));
}

// Unlike sprites, a sound that is missing or Ogg is not remembered, and each request searches the
// roots again.
const WavFile* Assets::sound(const std::string& name) const {
    if (auto it = sounds_.find(name); it != sounds_.end()) return &it->second;
    if (auto it = offeredSounds_.find(name); it != offeredSounds_.end()) {
        const WavFile* wav = &sounds_.emplace(name, std::move(it->second)).first->second;
        offeredSounds_.erase(it);
        return wav;
    }
    // The same file findSound() picks: music that is Ogg is no WavFile.
    auto path = findSound(name);
    if (!path || path->extension() != ".wav") return nullptr;
    return &sounds_.emplace(name, WavFile::read(*path)).first->second;
}

// With a root /opt/game/assets, the file /opt/game/assets/scenes/A.json becomes
// "assets/scenes/A.json". A relative path that starts with ".." lies outside that root, so the
// next is tried; a path under none is shown whole.
std::string Assets::display(const fs::path& p) const {
    if (stageFolder_ && p.parent_path() == *stageFolder_) return (fs::path("stages") / p.filename()).string();
    for (auto& root : roots_) {
        auto rel = p.lexically_relative(root);
        if (!rel.empty() && *rel.begin() != "..") return (root.filename() / rel).string();
    }
    return p.string();
}

}  // namespace platform
