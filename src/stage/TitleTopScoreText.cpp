/*
 * Writes the stored best score into the label on its own object, once, when the component starts;
 * a later change to the store does not show.
 */
#include "stage/TitleTopScoreText.hpp"

#include <string>

#include "platform/core/SceneObject.hpp"
#include "platform/core/Services.hpp"
#include "platform/settings/Prefs.hpp"
#include "platform/widgets/TextLabel.hpp"
#include "state/PrefKeys.hpp"

namespace stage {

void TitleTopScoreText::describe(platform::TypeBuilder<TitleTopScoreText>&) {}

void TitleTopScoreText::start() {
    if (auto* label = object().get<platform::TextLabel>())
        label->text = std::to_string(services().prefs.get(state::TOP_SCORE));
}

}  // namespace stage
