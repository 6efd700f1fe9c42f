#pragma once
// One stage on the stage list: its best points and best accuracy bonus, and
// a click that starts a practice run there (same rules; it never reaches the
// best score or the board). A stage no run has reached yet stays shut: the
// focus passes it by.
#include <string>
#include <vector>

#include "platform/core/ComponentType.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/TextLabel.hpp"

namespace menus {

class StagePractice final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<StagePractice>& t);

    /// The stage's scene.
    std::string sceneName;
    /// Open before any run has reached it (the first stage).
    bool alwaysOpen = false;
    platform::CompRef<platform::TextLabel> TEXT_Best;
    platform::CompRef<platform::TextLabel> TEXT_Bonus;
    /// The layers of the stage's picture, dimmed while the stage is shut.
    std::vector<platform::CompRef<platform::Image>> picture;
    platform::PrefabRef SFX_PressedButton;

    void start() override;

    /// Starts the practice run (nothing while the stage is shut).
    void Practice();
    void LodNw();

private:
    bool open_ = false;
    bool going_ = false;
};

}  // namespace menus
