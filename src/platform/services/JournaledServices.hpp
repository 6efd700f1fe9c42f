/*
 * Wraps three service interfaces in classes that write a journal entry and forward the call
 * unchanged. The entry normally comes first, so whatever the inner client journals while handling
 * the call follows it. Some plain queries, and quit, are forwarded without an entry. The wrappers
 * hold only references, so the inner object and the journal must outlive them.
 */
#pragma once
// The ads service, the games service and the store-page opener as the game
// sees them: each call goes to the real client (or a fake) and into the
// journal, so the dump lists every call in order, whoever answers it.
#include "platform/core/Journal.hpp"
#include "platform/services/AdService.hpp"
#include "platform/services/GamesService.hpp"
#include "platform/services/System.hpp"

namespace platform {

class JournaledAds final : public AdService {
public:
    JournaledAds(AdService& inner, Journal& journal) : inner_(inner), journal_(journal) {}
    void initialise(const std::string& gameId) override {
        journal_.service("ads", "initialise", {gameId});
        inner_.initialise(gameId);
    }
    bool isReady() const override {
        // Asked before the entry is written, unlike the other calls here, because the entry
        // records the answer.
        bool ready = inner_.isReady();
        journal_.service("ads", "isReady", {ready});
        return ready;
    }
    void show() override {
        journal_.service("ads", "show");
        inner_.show();
    }

private:
    AdService& inner_;
    Journal& journal_;
};

class JournaledGames final : public GamesService {
public:
    JournaledGames(GamesService& inner, Journal& journal) : inner_(inner), journal_(journal) {}
    void configure() override {
        journal_.service("games", "configure");
        inner_.configure();
    }
    void initialise() override {
        journal_.service("games", "initialise");
        inner_.initialise();
    }
    void activate() override {
        journal_.service("games", "activate");
        inner_.activate();
    }
    // Leaves two entries: the request now and "signInResult" when the inner client answers. The
    // callback holds `this`, so the wrapper must still exist then. `done` must hold a function,
    // since it is called without a check.
    void signIn(std::function<void(bool)> done) override {
        journal_.service("games", "signIn");
        inner_.signIn([this, done = std::move(done)](bool success) {
            // Written before `done` runs, so that any service calls made by `done` appear after
            // the result that led to them.
            journal_.service("games", "signInResult", {success});
            done(success);
        });
    }
    // Not journaled, so asking for the state leaves no trace in the dump.
    bool isSignedIn() const override { return inner_.isSignedIn(); }
    void reportScore(int64_t score, const std::string& id, std::function<void(bool)> done) override {
        journal_.service("games", "reportScore", {score, id});
        // `done` goes straight to the inner client, so the outcome of a score report is not
        // journaled by this wrapper.
        inner_.reportScore(score, id, std::move(done));
    }
    void showLeaderboard() override {
        journal_.service("games", "showLeaderboard");
        inner_.showLeaderboard();
    }
    void stageBegun(bool firstOfRun) override {
        journal_.service("games", "stageBegun", {firstOfRun});
        inner_.stageBegun(firstOfRun);
    }
    void reportRun(int64_t score, const std::string& id) override {
        journal_.service("games", "reportRun", {score, id});
        inner_.reportRun(score, id);
    }
    void setPlayerName(const std::string& name) override {
        journal_.service("games", "setPlayerName", {name});
        inner_.setPlayerName(name);
    }

private:
    GamesService& inner_;
    Journal& journal_;
};

class JournaledSystem final : public System {
public:
    JournaledSystem(System& inner, Journal& journal) : inner_(inner), journal_(journal) {}
    // The entry records the request only; whether the page opened goes back to the caller alone.
    bool openUrl(const std::string& url) override {
        journal_.service("store", "openUrl", {url});
        return inner_.openUrl(url);
    }
    // Forwarded without an entry, as are the queries below.
    void quit() override { inner_.quit(); }
    bool quitRequested() const override { return inner_.quitRequested(); }
    std::vector<KeptRun> keptRuns() const override { return inner_.keptRuns(); }
    // Journaled under "system", whereas openUrl uses "store", so a search of the dump for this
    // class needs both names.
    void watchReplay(const std::string& file) override {
        journal_.service("system", "watchReplay", {file});
        inner_.watchReplay(file);
    }
    std::optional<std::string> replayAsked() const override { return inner_.replayAsked(); }

private:
    System& inner_;
    Journal& journal_;
};

}  // namespace platform
