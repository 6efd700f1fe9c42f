#include "stage/GamePaused.hpp"

#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"

namespace stage {

namespace {

constexpr const char* TITLE_SCENE = "Tite_New";

void setShown(const platform::ObjectRef& ref, bool shown) {
    if (auto* o = ref.get()) o->setActive(shown);
}

}  // namespace

void GamePaused::describe(platform::TypeBuilder<GamePaused>& t) {
    using Self = GamePaused;
    t.setting(RS_FIELD(PausIcn))
        .setting(RS_FIELD(RmeIcon))
        .setting(RS_FIELD(SFX_ButtonPress))
        .setting(RS_FIELD(backButton))
        .setting(RS_FIELD(pausDia))
        .op(RS_OP(ButtonPressed))
        .op(RS_OP(AskExit))
        .op(RS_OP(ExitPressed))
        .op(RS_OP(NotExitPressed))
        .shows(RS_FIELD(pause))
        .shows(RS_FIELD(leaving));
}

void GamePaused::start() {
    pause = false;
    setShown(RmeIcon, false);
    setShown(pausDia, false);
}

void GamePaused::frame() {
    // Once the exit is chosen this stage is on its way out; a key still held
    // must not stop time again, or the title would start frozen.
    if (leaving) return;
    // Held, not pressed: a key still down after "stay" pauses again.
    // Whatever keys the exit question is bound to (Escape and "e" by default).
    bool asked = input().held(platform::Action::Exit);
    if (!asked || pause) return;
    pause = true;
    setShown(backButton, true);
    time().setTimeScale(0.f);
    // The title is made ready while the question waits for an answer.
    world().prepareScene(TITLE_SCENE);
}

void GamePaused::click() { world().spawnInPlace(SFX_ButtonPress); }

void GamePaused::ButtonPressed() {
    click();
    pause = !pause;
    checkPauseStatus();
}

void GamePaused::checkPauseStatus() {
    time().setTimeScale(pause ? 0.f : 1.f);
    setShown(PausIcn, !pause);
    setShown(RmeIcon, pause);
    setShown(pausDia, pause);
}

void GamePaused::AskExit() {
    // A run is not thrown away by one key: the dialog stays under the
    // question, so "No" gives it back with its focus on TITLE.
    click();
    setShown(backButton, true);
    world().prepareScene(TITLE_SCENE);
}

void GamePaused::ExitPressed() {
    leaving = true;
    pause = false;
    // The time scale outlives the scene; the title must run at normal speed.
    time().setTimeScale(1.f);
    click();
    world().loadScene(TITLE_SCENE);
}

void GamePaused::NotExitPressed() {
    click();
    setShown(backButton, false);
    if (platform::SceneObject* dialog = pausDia.get(); dialog && dialog->activeSelf()) return;
    pause = false;
    time().setTimeScale(1.f);
    setShown(PausIcn, true);
    setShown(RmeIcon, false);
}

}  // namespace stage
