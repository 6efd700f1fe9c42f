#pragma once
// A game played from its start, as data: how it started, every frame's delta and input
// event, and what it looked like along the way (the scenes as they came, a
// state checksum every second of game time, the craft's position ten times a
// second, the shared fields whenever they change). Written and read in the format of REPLAY.md.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/ScriptedInput.hpp"

namespace platform {

/// What was seen at the end of one frame, kept to check a re-run against.
struct ReplayMark {
    enum class Kind : uint8_t { Checksum = 2, Craft = 3, Shared = 4, Scene = 5 };
    uint64_t frame = 0;
    Kind kind = Kind::Checksum;
    uint64_t checksum = 0;   ///< Checksum: stateChecksum() after the frame
    uint64_t objects = 0;    ///< Checksum: how many objects the world held
    float x = 0.f, y = 0.f;  ///< Craft: its position
    std::string shared;      ///< Shared: the shared fields as the dump writes them; Scene: its name
};

struct Replay {
    static constexpr uint16_t FORMAT_VERSION = 1;
    /// A recorded frame lasts a whole number of these: fine enough for play,
    /// coarse enough that a frame's jitter takes one byte.
    static constexpr double DELTA_TICK_SECONDS = 1e-5;

    std::string gameVersion;
    /// FNV-1a of every scene and prefab file the game could load (see contentHash()).
    uint64_t contentHash = 0;
    uint64_t seed = 0;
    std::string startScene;
    std::string player;
    int64_t startedAt = 0;  ///< Unix seconds
    bool autopilot = false;
    /// Every frame this long (--fixed-dt), or 0: each frame as deltaTicks says.
    double fixedDt = 0.0;
    /// Every stored pref at the start: the player's settings, bindings and best score.
    std::map<std::string, int32_t> prefs;
    std::map<std::string, std::string> prefTexts;  ///< the player's name

    /// Frame i + 1 lasted deltaTicks[i] ticks of real time (DELTA_TICK_SECONDS each).
    std::vector<uint32_t> deltaTicks;
    std::vector<InputEvent> events;  ///< in frame order
    std::vector<ReplayMark> marks;   ///< in frame order

    /// How it ended (or stands, for a checkpoint).
    struct End {
        /// The run inside it: its first frame (0: play was never reached).
        uint64_t runStartFrame = 0;
        int32_t score = 0;
        int32_t stages = 0;
        double gameSeconds = 0.0;
        /// False for a checkpoint of a run still being played.
        bool complete = false;
    } end;

    uint64_t frames() const { return deltaTicks.size(); }
    /// The real seconds frame `frame` (from 1) lasted.
    double delta(uint64_t frame) const { return fixedDt > 0 ? fixedDt : deltaTicks[frame - 1] * DELTA_TICK_SECONDS; }
};

/// The largest replay file read: a few hours of play at the frame-rate target.
inline constexpr std::size_t MAX_REPLAY_BYTES = 64u << 20;
/// Longest string in a replay (scene, player, version, a pref key, a widget id).
inline constexpr std::size_t MAX_REPLAY_TEXT = 256;
/// Longest shared-fields text.
inline constexpr std::size_t MAX_REPLAY_SHARED = 16u << 10;

/// Writes the whole replay in the format of REPLAY.md.
std::string encodeReplay(const Replay& replay);

/// Reads a replay; false, with `why` naming what was wrong and at which byte,
/// for anything that is not a whole replay of a version this game reads.
bool decodeReplay(std::string_view bytes, Replay& replay, std::string& why);

/// Encodes a replay as it grows, a frame at a time, so that a checkpoint of a
/// long run costs a copy, not an encoding of everything again.
class ReplayStream {
public:
    /// Starts with the header of `start` (its frames, events and marks are ignored).
    explicit ReplayStream(const Replay& start);
    /// One frame: its delta, then what happened in it.
    void frame(uint32_t deltaTicks, const std::vector<InputEvent>& events, const std::vector<ReplayMark>& marks);
    uint64_t frames() const { return frames_; }
    std::size_t bytes() const { return bytes_.size(); }
    /// The file as it stands, ended with these facts.
    std::string file(const Replay::End& end) const;

private:
    std::string bytes_;
    uint64_t frames_ = 0;
    uint32_t lastDelta_ = 0;
};

}  // namespace platform
