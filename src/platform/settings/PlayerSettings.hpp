#pragma once
// The player's own settings: volumes, window, comfort, touch buttons, ads,
// auto-fire, the name (the key bindings are input's: PlayerBindings). Read
// from the prefs at start (a missing value is its default; one that makes no
// sense is its default with a log line), and written back under readable keys
// whenever the player changes one. A command-line flag overrides a setting
// for one run without writing it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/EnumNames.hpp"
#include "platform/settings/PlayerName.hpp"

namespace platform {

class Log;
class Prefs;

enum class Choice : uint8_t {
    MusicVolume,   ///< 0-100
    SfxVolume,     ///< 0-100
    Fullscreen,    ///< 0/1
    Vsync,         ///< 0/1
    ReduceMotion,  ///< 0/1: no shakes
    TouchButtons,  ///< 0 auto, 1 always, 2 never
    AdsRemoved,    ///< 0/1: no house ads
    AutoFire,      ///< 0/1: the fire key repeats while held
    Ghost,         ///< 0/1: the best run of the stage flies along, translucent
    Renderer,      ///< 0 auto, 1 software, 2 GPU: from the next start
    Count
};
constexpr std::size_t CHOICE_COUNT = static_cast<std::size_t>(Choice::Count);

/// The settings' prefs keys, which are also their names in scene files.
template <>
struct EnumNames<Choice> {
    static constexpr std::array<std::pair<const char*, Choice>, CHOICE_COUNT> values{{
        {"musicVolume", Choice::MusicVolume},
        {"sfxVolume", Choice::SfxVolume},
        {"Fullscreen", Choice::Fullscreen},
        {"vsync", Choice::Vsync},
        {"reduceMotion", Choice::ReduceMotion},
        {"touchButtons", Choice::TouchButtons},
        {"AdsRemoved", Choice::AdsRemoved},
        {"autoFire", Choice::AutoFire},
        {"ghost", Choice::Ghost},
        {"renderer", Choice::Renderer},
    }};
};

class PlayerSettings {
public:
    /// The defaults, kept in memory only (tests, --check).
    PlayerSettings() : PlayerSettings(nullptr, nullptr) {}
    /// Reads every setting from `prefs` and writes changes back to it; what
    /// cannot be read is told in `log`.
    PlayerSettings(Prefs& prefs, Log& log) : PlayerSettings(&prefs, &log) {}

    int value(Choice s) const { return values_[idx(s)]; }
    bool on(Choice s) const { return value(s) != 0; }
    /// The player's change: kept within range and written to the prefs.
    void set(Choice s, int v);
    /// For this run only: not written, and the next `set` wins.
    void overrideForRun(Choice s, int v);

    /// The prefs key and range of a setting; nothing for an unknown key.
    static std::string_view key(Choice s);
    static std::optional<Choice> fromKey(std::string_view key);
    static int minimum(Choice s);
    static int maximum(Choice s);

    /// The name on the leaderboard: the one the player gave ("playerName"),
    /// else the default (the login name).
    const std::string& playerName() const { return name_.empty() ? defaultName_ : name_; }
    /// The player has given (or confirmed) a name: the game over asks only once.
    bool nameGiven() const { return !name_.empty(); }
    /// Kept and written, cleaned by the one name rule (PlayerName.hpp); blank keeps the default.
    void setPlayerName(const std::string& name);
    void setDefaultName(std::string name) { defaultName_ = std::move(name); }
    /// --player: this run's name, not written; the game over does not ask.
    void overrideNameForRun(const std::string& name);
    /// The prefs text the given name is kept under.
    static constexpr const char* NAME_KEY = "playerName";

    /// Counts every change, so what follows a setting (sound volumes, the
    /// window) can see that it moved without being told.
    uint32_t changes() const { return changes_; }

private:
    PlayerSettings(Prefs* prefs, Log* log);
    static std::size_t idx(Choice s) { return static_cast<std::size_t>(s); }
    Prefs* prefs_;
    std::array<int, CHOICE_COUNT> values_{};
    std::string name_, defaultName_ = FALLBACK_PLAYER_NAME;
    uint32_t changes_ = 0;
};

}  // namespace platform
