#pragma once
// Signs the player in to the games service (on the splash) and, whenever the
// stage manager flags a score, stores the best score and reports the score.
#include <string>

#include "platform/core/ComponentType.hpp"
#include "state/SharedState.hpp"

namespace stage {

class Leaderboard_Google final : public platform::Component, public state::Leaderboard_GoogleState {
public:
    static void describe(platform::TypeBuilder<Leaderboard_Google>& t);

    std::string leaderBoard;
    bool isSplashScreen = false;
    /// Whether a score here may become the game's best (the title's BEST):
    /// false on the player's own stages, whose scores go to their board only.
    bool keepsBest = true;

    void start() override;
    void frame() override;

    // Bound to a button; asks even when not signed in.
    void OnShowLeaderBoard();

private:
    void AuthenticateUser();
    void GameOver();
};

}  // namespace stage
