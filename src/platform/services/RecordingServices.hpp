/*
 * Service doubles that reach nothing outside the process. Requests are appended to a list, counted
 * or kept in a public field, which the test reads afterwards; fields such as `ready`,
 * `signInSucceeds`, `canOpen` and `kept` are set beforehand to choose the answers. Callbacks run
 * before the call returns, so a test has nothing to wait for.
 */
#pragma once
// Services that only record what was asked of them: tests, --check and the
// headless runs that have no window.
#include <string>
#include <vector>

#include "platform/services/AdService.hpp"
#include "platform/services/GamesService.hpp"
#include "platform/services/System.hpp"

namespace platform {

class RecordingAds final : public AdService {
public:
    void initialise(const std::string& gameId) override { initialised.push_back(gameId); }
    bool isReady() const override { return ready; }
    // Counts the call whatever `ready` says and leaves `ready` alone, so showing without asking
    // isReady() first is still visible in `shown`.
    void show() override { ++shown; }

    std::vector<std::string> initialised;
    bool ready = true;
    int shown = 0;
};

class RecordingGames final : public GamesService {
public:
    void configure() override { calls.push_back("configure"); }
    void initialise() override { calls.push_back("initialise"); }
    void activate() override { calls.push_back("activate"); }
    void signIn(std::function<void(bool)> done) override {
        calls.push_back("signIn");
        // Set before `done` runs, so a callback that asks isSignedIn() already sees the outcome; a
        // failed attempt also ends an earlier sign-in.
        signedIn = signInSucceeds;
        done(signInSucceeds);
    }
    bool isSignedIn() const override { return signedIn; }
    void reportScore(int64_t score, const std::string& id, std::function<void(bool)> done) override {
        // Recorded whether or not anyone is signed in, and before `done`, so the callback finds
        // its own report in the list.
        reports.push_back({score, id});
        done(true);
    }
    void showLeaderboard() override { ++leaderboardShown; }
    void stageBegun(bool firstOfRun) override { stagesBegun.push_back(firstOfRun); }
    void reportRun(int64_t score, const std::string& id) override { runReports.push_back({score, id}); }
    void setPlayerName(const std::string& name) override { names.push_back(name); }

    struct Report {
        int64_t score;
        std::string leaderboard;
    };
    // The set-up calls in the order they came; scores and stages go to lists of their own, so
    // their order relative to these is not kept.
    std::vector<std::string> calls;
    std::vector<Report> reports;
    std::vector<Report> runReports;
    std::vector<std::string> names;
    std::vector<bool> stagesBegun;  ///< whether each began a run
    bool signInSucceeds = true;
    bool signedIn = false;
    int leaderboardShown = 0;
};

class RecordingSystem final : public System {
public:
    bool openUrl(const std::string& url) override {
        // A refused address is not recorded: `opened` holds just those for which the caller was
        // told true.
        if (!isSafeHttpsUrl(url) || !canOpen) return false;
        opened.push_back(url);
        return true;
    }
    void quit() override { quitAsked = true; }
    bool quitRequested() const override { return quitAsked; }
    std::vector<KeptRun> keptRuns() const override { return kept ? kept->get() : std::vector<KeptRun>{}; }
    void watchReplay(const std::string& file) override { watchAsked = file; }
    std::optional<std::string> replayAsked() const override { return watchAsked; }

    std::vector<std::string> opened;
    bool quitAsked = false;
    bool canOpen = true;  ///< false: as a machine with no browser
    /// What keptRuns() reads; none: nothing kept.
    std::shared_ptr<const KeptRuns> kept;
    std::optional<std::string> watchAsked;
};

}  // namespace platform
