#pragma once
// The rate button: pulses until first pressed; a press opens the store page.
#include "platform/core/ComponentType.hpp"
#include "platform/widgets/TextLabel.hpp"

namespace menus {

class RateButton final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<RateButton>& t);

    /// Click sound, spawned in place on a press.
    platform::PrefabRef Audio_Button;
    /// Where the button says the page could not be opened (no browser).
    platform::CompRef<platform::TextLabel> TEXT_Message;

    void start() override;

    /// The button's press: remembers it and opens the store page a second later.
    void buttonPress();
    void Ratnow();
};

}  // namespace menus
