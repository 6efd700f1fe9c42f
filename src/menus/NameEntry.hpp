#pragma once
// The player's name for the leaderboard, typed with the keys: letters, digits,
// space and - _ . ; Backspace takes one back, Enter keeps it, Escape leaves it
// as it was. On the game-over panel it asks by itself, once: the first time a
// run ends with points, the name offered being the login name.
#include "platform/core/ComponentType.hpp"

namespace menus {

class NameEntry final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<NameEntry>& t);

    /// The label that shows the name (with a cursor while typing).
    platform::ObjectRef TEXT_Name;
    /// Shown only while asking (the game-over panel's name line).
    platform::ObjectRef prompt;
    /// Ask at start if no name was ever given and the run scored.
    bool askAtStart = false;
    platform::PrefabRef SFX_PressedButton;

    void start() override;
    void frame() override;
    void onDestroy() override;

    /// Starts typing (the options' name row).
    void Edit();

private:
    void finish(bool keep);
    bool editing_ = false;
    std::string text_;
};

}  // namespace menus
