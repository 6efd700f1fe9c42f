#pragma once
// Connects the title's music switch to the running music and the stored choice.
#include "platform/core/ComponentType.hpp"
#include "platform/widgets/Slider.hpp"

namespace menus {

class MusicTitle final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<MusicTitle>& t);

    /// The switch: 1 shows music on, 0 muted.
    platform::CompRef<platform::Slider> thisSwi;
    /// The music being controlled; replaced by the look-up shortly after start.
    platform::ObjectRef thisMus;

    void start() override;

    /// The switch changed: flips the stored choice, whatever the switch shows.
    void switched();
    void userCouldChange();
    void lookMusic();

private:
    void setVolume(float volume) const;
    bool couldAdjustVal = false;
};

}  // namespace menus
