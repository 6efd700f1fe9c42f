#pragma once
// One setting in the options: left and right (or a click) step through its
// values, which are heard or seen at once and kept in the prefs.
#include "platform/core/ComponentType.hpp"
#include "platform/settings/PlayerSettings.hpp"

namespace menus {

class OptionRow final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<OptionRow>& t);

    /// The setting's prefs key: "musicVolume", "reduceMotion", "touchButtons", ...
    platform::Choice choice = platform::Choice::MusicVolume;
    /// How far one press moves a number (volumes go in tens).
    int32_t step = 1;
    /// What the player reads for each value from the lowest up ("OFF", "ON");
    /// empty: the number.
    std::vector<std::string> names;
    /// The label that shows the value.
    platform::ObjectRef TEXT_Value;
    platform::PrefabRef SFX_PressedButton;

    void frame() override;

    /// A click: the next value; past the last, the first again.
    void Next();
    /// Right and left: one step up or down, stopping at the ends.
    void More();
    void Less();

private:
    void change(int by, bool wrap);
};

}  // namespace menus
