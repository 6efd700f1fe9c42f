#pragma once
// A menu that keys and pads can work: its buttons and sliders in the order the
// focus moves through them. The latest created scope that is shown has the
// focus (a dialog over a screen, the options over a dialog).
#include "platform/core/ComponentType.hpp"

namespace platform {

class FocusScope final : public Component {
public:
    static constexpr const char* TYPE_NAME = "FocusScope";
    static void describe(TypeBuilder<FocusScope>& t) {
        using Self = FocusScope;
        t.setting(RS_FIELD(items)).setting(RS_FIELD(firstItem)).setting(RS_FIELD(back)).setting(RS_FIELD(backFocuses));
    }
    /// Objects with a Button or an interactable Slider; hidden ones are skipped.
    std::vector<ObjectRef> items;
    /// The item that has the focus when the menu comes up.
    int32_t firstItem = 0;
    /// The button Escape (pad B) presses: "No", "Resume", "Back".
    ObjectRef back;
    /// Escape only moves the focus to `back` (the title's quit button).
    bool backFocuses = false;

    void awake() override;
    void onDestroy() override;
};

}  // namespace platform
