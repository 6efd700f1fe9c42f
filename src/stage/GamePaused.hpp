#pragma once
// Pauses a stage by the time scale: the pause button toggles a pause dialog;
// holding Escape or "e" asks whether to leave for the title.
#include "platform/core/ComponentType.hpp"

namespace stage {

class GamePaused final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<GamePaused>& t);

    platform::ObjectRef PausIcn;
    platform::ObjectRef RmeIcon;
    platform::PrefabRef SFX_ButtonPress;
    platform::ObjectRef backButton;
    platform::ObjectRef pausDia;

    void start() override;
    void frame() override;

    // Bound to buttons.
    void ButtonPressed();
    /// The pause dialog's TITLE: asks the exit question over the dialog.
    void AskExit();
    void ExitPressed();
    /// "No": back to the pause dialog when it asked, else back to play.
    void NotExitPressed();

private:
    void checkPauseStatus();
    void click();

    bool pause = false;
    bool leaving = false;
};

}  // namespace stage
