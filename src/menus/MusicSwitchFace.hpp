#pragma once
// What the title's music switch shows: "MUSIC ON" or "MUSIC OFF" and the
// matching icon, following the switch however it was moved.
#include "platform/core/AssetRefs.hpp"
#include "platform/core/ComponentType.hpp"
#include "platform/widgets/Image.hpp"
#include "platform/widgets/Slider.hpp"
#include "platform/widgets/TextLabel.hpp"

namespace menus {

class MusicSwitchFace final : public platform::Component {
public:
    static void describe(platform::TypeBuilder<MusicSwitchFace>& t);

    /// The switch: at its top, music on.
    platform::CompRef<platform::Slider> thisSwi;
    platform::CompRef<platform::TextLabel> TEXT_State;
    platform::CompRef<platform::Image> icon;
    platform::SpriteRef spr_On;
    platform::SpriteRef spr_Off;

    void frame() override;
};

}  // namespace menus
