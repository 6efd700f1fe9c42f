#pragma once
// What one run reaches outside the scene, chosen by how it runs: the player
// gets the real prefs, window, sound, leaderboard, ads and browser; headless
// runs and --check get quiet ones, so they touch no leaderboard, show no
// panel and open no browser. Every service call also goes to the journal.
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/app/AppOptions.hpp"
#include "platform/app/CameraListener.hpp"
#include "platform/core/AudioOut.hpp"
#include "platform/core/Journal.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Services.hpp"
#include "platform/input/PlayerBindings.hpp"
#include "platform/render/Display.hpp"
#include "platform/services/AppConfig.hpp"
#include "platform/services/HouseAds.hpp"
#include "platform/services/JournaledServices.hpp"
#include "platform/services/LocalGamesService.hpp"
#include "platform/services/OnlineGamesService.hpp"
#include "platform/services/RecordingServices.hpp"
#include "platform/services/SdlSystem.hpp"
#include "platform/settings/PlayerSettings.hpp"
#include "platform/settings/Prefs.hpp"
#include "platform/settings/SaveProblems.hpp"
#include "platform/widgets/Notices.hpp"

namespace platform {

class Assets;
class MixerAudio;

class AppServices {
public:
    /// Opens what the run needs, in order: prefs and the player's settings,
    /// the window (when anything is drawn; `window`, when given, is the one
    /// of the run before, kept), sound, then the services. When the window
    /// does not open, ok() is false, the reason is on stderr and nothing
    /// after it is opened.
    AppServices(const AppOptions& options, const Assets& assets, const std::filesystem::path& data,
                const AppConfig& config, std::unique_ptr<Display> window = nullptr);
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    bool ok() const { return ok_; }
    /// A window and sound only when someone plays.
    bool live() const { return live_; }
    Services& services() { return *services_; }
    /// The window, when this run draws anything.
    Display* display() { return display_.get(); }
    /// The window handed on to the next run, which starts where this one
    /// showed (a replay sought back is re-run from its start in it); this
    /// run draws nothing more.
    std::unique_ptr<Display> handOverWindow() { return std::move(display_); }
    PlayerSettings& settings() { return settings_; }
    Log& log() { return log_; }
    Notices& notices() { return notices_; }
    System& system() { return *system_; }
    uint64_t seed() const { return seed_; }
    SaveProblems& saveProblems() { return *saveProblems_; }
    /// The real clients, or nullptr in quiet runs.
    HouseAds* houseAds() { return houseAds_.get(); }
    /// The kept replays the system service lists; the run recorder refreshes it.
    const std::shared_ptr<KeptRuns>& keptRuns() { return keptRuns_; }
    /// The online client when a server is set (headless runs too: tests and
    /// the pilot play against it), else nullptr.
    OnlineGamesService* onlineGames() { return onlineGames_.get(); }
    /// The leaderboard panel, in runs that show one.
    OverlaySource* leaderboard();
    /// The callbacks of the games client's finished work; the loop calls it each frame.
    void runGamesCallbacks();

private:
    void readSettings(const AppOptions& options);
    void openWindow(const AppOptions& options, const Assets& assets, std::unique_ptr<Display> window);
    void openSound(const Assets& assets);
    void openServices(const AppOptions& options, const std::filesystem::path& data, const AppConfig& config);

    bool live_;
    bool ok_ = true;
    Log log_;
    std::shared_ptr<SaveProblems> saveProblems_;
    std::unique_ptr<Prefs> prefs_;
    PlayerSettings settings_;
    PlayerBindings bindings_;
    CameraListener listener_;
    std::unique_ptr<Display> display_;
    SilentAudio silence_;
    std::unique_ptr<MixerAudio> mixer_;
    Notices notices_;
    uint64_t seed_ = 0;
    std::optional<Random> random_;
    RecordingAds fakeAds_;
    RecordingGames fakeGames_;
    std::shared_ptr<KeptRuns> keptRuns_ = std::make_shared<KeptRuns>();
    RecordingSystem fakeSystem_;
    std::unique_ptr<HouseAds> houseAds_;
    std::unique_ptr<LocalGamesService> localGames_;
    std::unique_ptr<OnlineGamesService> onlineGames_;
    std::unique_ptr<SdlSystem> sdlSystem_;
    System* system_ = nullptr;
    Journal journal_;
    std::optional<JournaledAds> journaledAds_;
    std::optional<JournaledGames> journaledGames_;
    std::optional<JournaledSystem> journaledSystem_;
    std::optional<Services> services_;
};

}  // namespace platform
