#pragma once
// Draws the running score and the best score of a stage, and keeps the best
// score in the preferences store.
#include "platform/core/ComponentType.hpp"
#include "platform/widgets/TextLabel.hpp"
#include "state/SharedState.hpp"

namespace stage {

class UI_TextManager final : public platform::Component, public state::UI_TextManagerState {
public:
    static void describe(platform::TypeBuilder<UI_TextManager>& t);

    platform::CompRef<platform::TextLabel> TEXT_presentScore;
    platform::CompRef<platform::TextLabel> TEXT_bestScore;

    void start() override;
    void frame() override;

private:
    void scoreDisplay();
};

}  // namespace stage
