#pragma once
// Every service a world needs, each a recording fake or an in-memory store:
// for tests, benchmarks and fuzz targets that build a world of their own.
#include <cstdint>

#include "platform/app/CameraListener.hpp"
#include "platform/core/AudioOut.hpp"
#include "platform/core/Journal.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Services.hpp"
#include "platform/input/PlayerBindings.hpp"
#include "platform/services/AppConfig.hpp"
#include "platform/services/JournaledServices.hpp"
#include "platform/services/RecordingServices.hpp"
#include "platform/settings/PlayerSettings.hpp"
#include "platform/settings/Prefs.hpp"

namespace platform {

struct FakeServices {
    /// `gamesInstead`: a real games service the world reaches instead of the
    /// recording fake (still journaled); it must outlive these services.
    explicit FakeServices(uint64_t seed = 1, GamesService* gamesInstead = nullptr)
        : random(seed), journaledGames(gamesInstead ? *gamesInstead : games, journal) {}
    // The bundle refers to the members: a copy would point at the original.
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    Prefs prefs;
    Random random;
    Log log{false};
    RecordingAds ads;
    RecordingGames games;
    SilentAudio audio;
    RecordingSystem system;
    AppConfig config;
    PlayerSettings settings{prefs, log};
    PlayerBindings bindings{prefs, log};
    CameraListener listener;
    Journal journal;
    // What the world calls: the fakes above, each call also journaled.
    JournaledAds journaledAds{ads, journal};
    JournaledGames journaledGames{games, journal};
    JournaledSystem journaledSystem{system, journal};
    Services services{prefs,           random, log,      journaledAds, journaledGames, audio,
                      journaledSystem, config, settings, journal,      bindings,       listener};
};

}  // namespace platform
