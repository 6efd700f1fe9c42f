#pragma once
// What the game reaches outside the scene: preferences, randomness, the log,
// ads, the games service, audio output and the operating system.
namespace platform {

class Prefs;
class Random;
class Log;
class AdService;
class GamesService;
class AudioOut;
class System;
struct AppConfig;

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
};

}  // namespace platform
