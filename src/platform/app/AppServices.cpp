#include "platform/app/AppServices.hpp"

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/audio/MixerAudio.hpp"
#include "platform/scene/Assets.hpp"
#include "platform/scene/SvgFile.hpp"
#include "platform/settings/PlayerName.hpp"

namespace platform {

static constexpr int WINDOW_ICON_SIDE = 64;

// --check and re-runs keep their prefs in memory: a re-run starts from the
// replay's, and neither writes the player's file.
static std::unique_ptr<Prefs> openPrefs(const AppOptions& options, const std::filesystem::path& data,
                                        std::shared_ptr<SaveProblems> problems) {
    // The only prefs tied to the player's file. A headless run that is neither a check nor a
    // re-run takes this path too, so it uses the real prefs.
    if (!options.check && !options.rerunPrefs) return std::make_unique<Prefs>(data / "prefs.txt", std::move(problems));
    auto prefs = std::make_unique<Prefs>();
    if (options.rerunPrefs)
        for (auto& [key, value] : *options.rerunPrefs) prefs->set(key, value);
    for (auto& [key, value] : options.rerunPrefTexts) prefs->setText(key, value);
    return prefs;
}

// Members are initialised in the order the class declares them, whatever this list says:
// saveProblems_ must come before prefs_, and prefs_ and log_ before settings_ and bindings_, which
// read them.
AppServices::AppServices(const AppOptions& options, const Assets& assets, const std::filesystem::path& data,
                         const AppConfig& config, std::unique_ptr<Display> window)
    : live_(!options.check && !options.headless), log_(!options.check && !options.rerunPrefs),
      saveProblems_(std::make_shared<SaveProblems>()), prefs_(openPrefs(options, data, saveProblems_)),
      settings_(options.check ? PlayerSettings() : PlayerSettings(*prefs_, log_)),
      bindings_(options.check ? PlayerBindings() : PlayerBindings(*prefs_, log_)) {
    readSettings(options);
    openWindow(options, assets, std::move(window));
    // services_ is still empty on this path, so ok_ has to be checked before the services are
    // used.
    if (!ok_) return;
    openSound(assets);
    openServices(options, data, config);
}

AppServices::~AppServices() = default;

void AppServices::readSettings(const AppOptions& options) {
    // A key that fromKey does not know is skipped without a message.
    for (auto& [key, value] : options.settingsForRun)
        if (auto s = PlayerSettings::fromKey(key)) settings_.overrideForRun(*s, value);
    if (options.vsync) settings_.overrideForRun(Choice::Vsync, 1);
    settings_.setDefaultName(defaultPlayerName(""));
    if (!options.player.empty()) settings_.overrideNameForRun(options.player);
}

void AppServices::openWindow(const AppOptions& options, const Assets& assets, std::unique_ptr<Display> window) {
    // Headless runs draw a frame only for screenshots, or every frame with --draw.
    const bool drawing =
        live_ || (options.headless && (options.screenshotFile || options.sceneShotsDir || options.drawEveryFrame));
    // Leaves display_ null without touching ok_: a run that draws nothing has not failed.
    if (!drawing) return;
    // A window handed in is taken as it stands; the renderer, vsync and fullscreen settings below
    // shape only a window opened here.
    if (window) {
        display_ = std::move(window);
        return;
    }
    const auto kind = static_cast<Display::Kind>(settings_.value(Choice::Renderer));
    display_ = std::make_unique<Display>(Display::Options{options.headless, kind, settings_.on(Choice::Vsync),
                                                          live_ && settings_.on(Choice::Fullscreen), "Rotorstorm"});
    if (!display_->ok()) {
        std::fprintf(stderr, "Cannot open the game window: %s\n", display_->error().c_str());
        ok_ = false;
        return;
    }
    if (live_) std::printf("Renderer: %s\n", display_->choice().c_str());
    if (const SvgFile* icon = assets.sprite("icon"); icon && live_)
        display_->setIcon(icon->rasterise(WINDOW_ICON_SIDE, WINDOW_ICON_SIDE, WINDOW_ICON_SIDE));
}

void AppServices::openSound(const Assets& assets) {
    if (!live_) return;
    std::string why;
    mixer_ = MixerAudio::open(assets, why);
    // mixer_ stays null, which makes openServices fall back to silence_.
    if (!mixer_) {
        std::fprintf(stderr, "No sound device (%s); playing silently\n", why.c_str());
        notices_.show("No sound device: playing silently");
    }
}

void AppServices::openServices(const AppOptions& options, const std::filesystem::path& data, const AppConfig& config) {
    fakeSystem_.kept = keptRuns_;
    // seedGiven is a separate flag so that 0 can be asked for as a seed; without it the clock
    // picks one.
    seed_ = options.seedGiven ? options.seed
                              : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    random_.emplace(seed_);
    // An option that is present but empty still beats the config: with "" on the command line and
    // a server in the config, no online service is made, and a live run gets the local board
    // instead.
    const std::string& server = options.server ? *options.server : config.server;
    if (!options.check && !options.rerunPrefs && !server.empty()) {
        onlineGames_ = std::make_unique<OnlineGamesService>(server, data, settings_.playerName(), saveProblems_);
        // The callback holds this object's address, so the object must stay where it is while the
        // online service can call it.
        onlineGames_->onTell([this](const std::string& text) { notices_.show(text); });
    }
    if (live_ && !options.rerunPrefs) {
        houseAds_ = std::make_unique<HouseAds>(config.adsEnabled);
        if (!onlineGames_)
            localGames_ =
                std::make_unique<LocalGamesService>(data / "leaderboard.db", settings_.playerName(), saveProblems_);
        sdlSystem_ = std::make_unique<SdlSystem>(keptRuns_);
    }
    // The casts give both arms of each choice the same base type, so the result is a reference to
    // the chosen service. The choices must follow the creation of the real services above and
    // precede the journaling wrappers below.
    AdService& ads = houseAds_ ? static_cast<AdService&>(*houseAds_) : fakeAds_;
    GamesService& games = onlineGames_  ? static_cast<GamesService&>(*onlineGames_)
                          : localGames_ ? static_cast<GamesService&>(*localGames_)
                                        : fakeGames_;
    system_ = sdlSystem_ ? static_cast<System*>(sdlSystem_.get()) : &fakeSystem_;
    AudioOut& audio = mixer_ ? static_cast<AudioOut&>(*mixer_) : silence_;
    journaledAds_.emplace(ads, journal_);
    journaledGames_.emplace(games, journal_);
    journaledSystem_.emplace(*system_, journal_);
    services_.emplace(Services{*prefs_, *random_, log_, *journaledAds_, *journaledGames_, audio, *journaledSystem_,
                               config, settings_, journal_, bindings_, listener_});
}

// Null when the run has no real board, as in a check or a re-run.
OverlaySource* AppServices::leaderboard() {
    if (onlineGames_) return onlineGames_.get();
    return localGames_.get();
}

void AppServices::runGamesCallbacks() {
    if (onlineGames_) onlineGames_->runFinishedCallbacks();
    if (localGames_) localGames_->runFinishedCallbacks();
}

}  // namespace platform
