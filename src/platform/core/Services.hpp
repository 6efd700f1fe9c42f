#pragma once
// What the game reaches outside the scene: preferences, randomness, the log,
// ads, the games service, audio output, the operating system, the player's
// settings and key bindings, where sounds are heard from, and the journal of
// what the run asked of them.
namespace platform {

class Prefs;
class Random;
class Log;
class AdService;
class GamesService;
class AudioOut;
class System;
class Journal;
struct AppConfig;
class PlayerSettings;
class PlayerBindings;
class AudioListener;

/// Non-owning; the app (or a test fixture) owns each service.
struct Services {
    Prefs& prefs;
    Random& random;
    Log& log;
    AdService& ads;
    GamesService& games;
    AudioOut& audio;
    System& system;
    const AppConfig& config;
    PlayerSettings& settings;
    Journal& journal;
    PlayerBindings& bindings;
    const AudioListener& listener;
};

}  // namespace platform
