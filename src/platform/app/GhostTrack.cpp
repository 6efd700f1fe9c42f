/*
 * Builds one best track per scene from the replay files in a folder, then finds a point on such a
 * track for a given time. Unreadable files are skipped, and a folder that can't be opened gives an
 * empty map.
 */
#include "platform/app/GhostTrack.hpp"

#include <cmath>
#include <set>

#include "platform/app/RunRecorder.hpp"
#include "platform/core/Files.hpp"
#include "platform/input/Replay.hpp"

namespace platform {

namespace fs = std::filesystem;

std::map<std::string, GhostTrack> loadGhostTracks(const fs::path& folder) {
    std::map<std::string, GhostTrack> best;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (!it->path().filename().string().starts_with("run-")) continue;
        std::string bytes, why;
        Replay r;
        if (!readRegularFile(it->path(), MAX_REPLAY_BYTES, bytes, why) || !decodeReplay(bytes, r, why)) continue;
        // Zero means no run started in this replay.
        if (r.end.runStartFrame == 0) continue;
        // The run's scenes in turn, each with the craft marks made while it was shown.
        // The first pass only: a scene shown again (a reload) adds nothing.
        std::map<std::string, GhostTrack> passes;
        std::set<std::string> passed;
        std::string scene = r.startScene;
        bool inRun = r.end.runStartFrame == 1;
        for (const ReplayMark& m : r.marks) {
            if (m.kind == ReplayMark::Kind::Scene) {
                if (inRun) passed.insert(scene);
                scene = m.shared;
                // A scene shown on the frame just before the run starts counts too: with a start
                // at frame 100, a mark at 99 passes and one at 98 does not.
                inRun = m.frame + 1 >= r.end.runStartFrame;
                continue;
            }
            if (m.kind == ReplayMark::Kind::Craft && inRun && !passed.count(scene))
                passes[scene].craft.push_back({m.x, m.y});
        }
        for (auto& [name, pass] : passes) {
            auto& kept = best[name];
            // The empty check lets a first track in whatever its score; on a tie the earlier one
            // stays.
            if (kept.craft.empty() || r.end.score > kept.score) kept = {std::move(pass.craft), r.end.score};
        }
    }
    return best;
}

std::optional<Vec2> ghostAt(const GhostTrack& track, double seconds) {
    double at = seconds / CRAFT_EVERY_SECONDS;
    // With 4 marks, 2.25 steps in lies a quarter of the way from mark 2 to mark 3, and 3 gives
    // nothing, so i + 1 stays in range.
    if (track.craft.empty() || at < 0 || at >= static_cast<double>(track.craft.size() - 1)) return std::nullopt;
    auto i = static_cast<std::size_t>(at);
    float t = static_cast<float>(at - static_cast<double>(i));
    Vec2 a = track.craft[i], b = track.craft[i + 1];
    return Vec2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

}  // namespace platform
