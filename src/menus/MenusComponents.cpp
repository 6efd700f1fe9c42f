/*
 * Ties menu component types to the names under which the registry knows them. The names are plain
 * strings, so renaming a class does not change its scene name, and changing a string breaks the
 * scenes that use the old one.
 */
#include "menus/MenusComponents.hpp"

#include "menus/BindingRow.hpp"
#include "menus/LeaveApp.hpp"
#include "menus/LoadScreen.hpp"
#include "menus/MusicTitle.hpp"
#include "menus/OpenOptions.hpp"
#include "menus/OptionRow.hpp"
#include "menus/OptionsMenu.hpp"
#include "menus/RateButton.hpp"
#include "menus/ScreenMang.hpp"
#include "menus/SkipScreen.hpp"
#include "menus/StageMusic.hpp"
#include "platform/core/ComponentType.hpp"

namespace menus {

void registerMenusComponents(platform::ComponentRegistry& registry) {
    // The compiler checks the type but not the string beside it, so a misspelt name still builds.
    registry.add<ScreenMang>("ScreenMang");
    registry.add<LoadScreen>("LoadScreen");
    registry.add<StageMusic>("StageMusic");
    registry.add<MusicTitle>("MusicTitle");
    registry.add<RateButton>("RateButton");
    registry.add<LeaveApp>("LeaveApp");
    registry.add<SkipScreen>("SkipScreen");
    registry.add<OpenOptions>("OpenOptions");
    registry.add<OptionsMenu>("OptionsMenu");
    registry.add<OptionRow>("OptionRow");
    registry.add<BindingRow>("BindingRow");
}

}  // namespace menus
